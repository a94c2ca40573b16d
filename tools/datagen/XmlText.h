#ifndef DATAGEN_XMLTEXT_H
#define DATAGEN_XMLTEXT_H

#include <string>

namespace Fenwix
{
namespace DataGen
{

// An attribute value in double quotes with XML's five special characters escaped. Anything but
// printable ASCII ends the generator: the data files are plain ASCII.
std::string XmlAttribute(const std::string& theValue);

} // namespace DataGen
} // namespace Fenwix

#endif
