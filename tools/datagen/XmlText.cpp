/*
 * Guards text bound for the XML files: one function refuses unprintable bytes, the other quotes
 * and escapes.
 */
#include "XmlText.h"

#include "Output.h"

namespace Fenwix
{
namespace DataGen
{

bool CheckPlainText(const std::string& theValue, const std::string& theWhat)
{
	for (char aChar : theValue)
	{
		// Bytes above 0x7E fail whether char is signed or not, as signed ones turn negative. Tabs
		// and line breaks fail too; an empty value passes.
		if (aChar < 0x20 || aChar > 0x7E)
			return Fail(theWhat + " is not printable ASCII: " + theValue);
	}
	return true;
}

std::string XmlAttribute(const std::string& theValue)
{
	std::string aText = "\"";
	for (char aChar : theValue)
	{
		switch (aChar)
		{
		case '&': aText += "&amp;"; break;
		case '<': aText += "&lt;"; break;
		case '>': aText += "&gt;"; break;
		case '"': aText += "&quot;"; break;
		case '\'': aText += "&apos;"; break;
		default: aText += aChar; break;
		}
	}
	return aText + "\"";
}

} // namespace DataGen
} // namespace Fenwix
