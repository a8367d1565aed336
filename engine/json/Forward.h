#pragma once

namespace Kest {

class JsonObject;
class JsonArrayCollection;
class JsonObjectCollection;
class JsonHelper;
class JsonObjectIterator;
class JsonObjectIdIndex;

}
