#pragma once

#include <cstdint>

namespace Kest {

enum class XmlEncoding : int32_t;
enum class XmlNodeType : int32_t;
template <typename T> struct XmlAttribute;
template <typename T> class XmlReaderBase;
class XmlReader;
class WideXmlReader;
struct XmlWriterSettings;
class XmlWriter;
struct PropertyValue;
class PropertyList;
class PLArray;
class PLDictionary;
struct VisitEvent;
struct PlayerProfile;

}
