/*
 * Converts protobuf messages to JSON and back through reflection, so no particular message type is
 * needed here. Reading goes from messageToJson to readValue, which calls messageToJson again for a
 * nested message. Writing goes from messageFromJson to writeFields, which looks each name up with
 * findField and hands the value to writeValue, which returns to writeFields for a nested message.
 * Whatever does not fit is thrown as std::invalid_argument, and messageFromJson turns that into a
 * Failure.
 */
#include "wire/message_json.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <charconv>
#include <stdexcept>

#include "base/json.h"
#include "base/strings.h"

namespace tarvo {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Reflection;

// Takes two digits for each byte: "0aff" gives the bytes 0x0a and 0xff, and empty text gives none.
std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (; !hex.empty(); hex.remove_prefix(2)) {
    unsigned char byte = 0;
    // The size is tested first, so that an odd last digit does not make from_chars read past the
    // end. Comparing the end pointer refuses a pair such as "1g", where parsing stops after one
    // digit.
    if (hex.size() < 2 || std::from_chars(hex.data(), hex.data() + 2, byte, 16).ptr != hex.data() + 2) {
      throw std::invalid_argument("bytes must be hexadecimal");
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

// The field's value; `index` picks one of a repeated field.
Json readValue(const Message& message, const FieldDescriptor* field, int index) {
  // Reflection has separate getters for single and repeated fields, and using the wrong kind is a
  // fatal error. Both are passed in, and the field decides which is called; a single field ignores
  // `index`.
  const auto get = [&](auto single, auto repeated) -> decltype(auto) {
    const Reflection& reflection = *message.GetReflection();
    return field->is_repeated() ? (reflection.*repeated)(message, field, index) : (reflection.*single)(message, field);
  };
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32);
    case FieldDescriptor::CPPTYPE_INT64:
      return get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64);
    case FieldDescriptor::CPPTYPE_UINT32:
      return get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32);
    case FieldDescriptor::CPPTYPE_UINT64:
      return get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64);
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble);
    case FieldDescriptor::CPPTYPE_FLOAT:
      return get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat);
    case FieldDescriptor::CPPTYPE_BOOL:
      return get(&Reflection::GetBool, &Reflection::GetRepeatedBool);
    case FieldDescriptor::CPPTYPE_ENUM:
      return get(&Reflection::GetEnum, &Reflection::GetRepeatedEnum)->name();
    case FieldDescriptor::CPPTYPE_STRING: {
      const std::string text = get(&Reflection::GetString, &Reflection::GetRepeatedString);
      // Protobuf gives strings and bytes the same C++ type, so only type() tells them apart. Raw
      // bytes need not be UTF-8, which JSON text has to be.
      return field->type() == FieldDescriptor::TYPE_BYTES ? toHex(text) : text;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      break;
  }
  const Reflection& reflection = *message.GetReflection();
  return messageToJson(field->is_repeated() ? reflection.GetRepeatedMessage(message, field, index)
                                            : reflection.GetMessage(message, field));
}

// Declared ahead because writeValue and writeFields call each other.
void writeFields(const Json& fields, Message& message);

// Sets the field, or adds to a repeated one.
void writeValue(const Json& value, Message& message, const FieldDescriptor* field) {
  const Reflection& reflection = *message.GetReflection();
  const auto put = [&](auto set, auto add, auto typed) {
    (reflection.*(field->is_repeated() ? add : set))(&message, field, typed);
  };
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return put(&Reflection::SetInt32, &Reflection::AddInt32, value.get<std::int32_t>());
    case FieldDescriptor::CPPTYPE_INT64:
      return put(&Reflection::SetInt64, &Reflection::AddInt64, value.get<std::int64_t>());
    case FieldDescriptor::CPPTYPE_UINT32:
      return put(&Reflection::SetUInt32, &Reflection::AddUInt32, value.get<std::uint32_t>());
    case FieldDescriptor::CPPTYPE_UINT64:
      return put(&Reflection::SetUInt64, &Reflection::AddUInt64, value.get<std::uint64_t>());
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return put(&Reflection::SetDouble, &Reflection::AddDouble, value.get<double>());
    case FieldDescriptor::CPPTYPE_FLOAT:
      return put(&Reflection::SetFloat, &Reflection::AddFloat, value.get<float>());
    case FieldDescriptor::CPPTYPE_BOOL:
      return put(&Reflection::SetBool, &Reflection::AddBool, value.get<bool>());
    case FieldDescriptor::CPPTYPE_ENUM: {
      // A value that is not a string, such as the enumeration's number, throws in get() and is
      // reported by writeFields.
      const auto* named = field->enum_type()->FindValueByName(value.get<std::string>());
      if (!named) throw std::invalid_argument(field->full_name() + " has no value " + value.dump());
      return put(&Reflection::SetEnum, &Reflection::AddEnum, named);
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      const auto text = value.get<std::string>();
      const bool is_bytes = field->type() == FieldDescriptor::TYPE_BYTES;
      return put(&Reflection::SetString, &Reflection::AddString, is_bytes ? fromHex(text) : text);
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      // AddMessage appends a new element, while MutableMessage gives the nested message already
      // there, or makes it. So a single nested message is merged into, and even an empty object
      // marks it as set.
      return writeFields(value, field->is_repeated() ? *reflection.AddMessage(&message, field)
                                                     : *reflection.MutableMessage(&message, field));
  }
}

// The type's own fields come first, so one of them hides an extension of the same name. Extensions
// are searched in the pool that the type came from and compared by their short names, without a
// package.
const FieldDescriptor* findField(const Descriptor& type, const std::string& name) {
  if (const auto* field = type.FindFieldByName(name)) return field;
  std::vector<const FieldDescriptor*> members;
  type.file()->pool()->FindAllExtensions(&type, &members);
  const auto member = std::ranges::find(members, name, &FieldDescriptor::name);
  if (member == members.end()) throw std::invalid_argument(type.full_name() + " has no field " + name);
  return *member;
}

void writeFields(const Json& fields, Message& message) {
  // Without this check an array would be walked too, with its indices "0", "1" as field names.
  if (!fields.is_object()) throw std::invalid_argument(message.GetTypeName() + " must be an object");
  for (const auto& [name, value] : fields.items()) {
    const FieldDescriptor* field = findField(*message.GetDescriptor(), name);
    try {
      // A single value is wrapped in an array of one, so the same loop serves both kinds of field.
      // For a repeated field the JSON library walks a bare number as one element and null as none.
      for (const Json& one : field->is_repeated() ? value : Json::array({value})) writeValue(one, message, field);
    } catch (const Json::exception&) {
      throw std::invalid_argument(field->full_name() + " must be " + field->type_name());
    }
  }
}

}  // namespace

Json messageToJson(const Message& message) {
  std::vector<const FieldDescriptor*> fields;
  // ListFields gives the fields that are set, extensions among them, and a repeated field only
  // when it has elements.
  message.GetReflection()->ListFields(message, &fields);
  // Made an object at once, so that a message with nothing set becomes {} and not null.
  Json object = Json::object();
  for (const FieldDescriptor* field : fields) {
    Json& value = object[field->name()];
    if (!field->is_repeated()) {
      value = readValue(message, field, 0);
      continue;
    }
    const int size = message.GetReflection()->FieldSize(message, field);
    // The new member starts as null, and the first push_back makes it an array. The size is at
    // least 1 here, so no null is left behind.
    for (int index = 0; index < size; ++index) value.push_back(readValue(message, field, index));
  }
  return object;
}

// Fields are written one by one and nothing is taken back, so after a failure the message keeps
// those written before it.
Result<> messageFromJson(const Json& fields, Message& message) {
  try {
    writeFields(fields, message);
    return {};
  } catch (const std::invalid_argument& error) {
    return Failure{error.what()};
  }
}

}  // namespace tarvo
