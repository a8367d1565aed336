#pragma once

namespace Kest {

class JsonObject;
class JsonArena;
class JsonText;
class JsonArrayCollection;
class JsonObjectCollection;
class JsonHelper;
class JsonObjectIterator;
class JsonObjectIdIndex;
class JsonReader;
class JsonWriter;
class JsonBinaryReader;
class JsonBinaryWriter;
class JsonTextReader;
class JsonTextWriter;
class ParamList;

namespace Json {
class Value;
class Reader;
class Writer;
class TextReader;
class TextWriter;
}

}
