#ifndef DATAGEN_XMLTEXT_H
#define DATAGEN_XMLTEXT_H

#include <string>

namespace Fenwix
{
namespace DataGen
{

// The data files are plain ASCII: false, with the reason kept, for any other byte in theValue.
// theWhat names the value in the message.
[[nodiscard]] bool CheckPlainText(const std::string& theValue, const std::string& theWhat);

// An attribute value in double quotes with XML's five special characters escaped; the value has
// passed CheckPlainText.
std::string XmlAttribute(const std::string& theValue);

} // namespace DataGen
} // namespace Fenwix

#endif
