#ifndef FENWIX_CORE_XMLFILESTATE_H
#define FENWIX_CORE_XMLFILESTATE_H

#include "core/Common.h"

#include <cstdio>
#include <string>

namespace Fenwix
{

// What the XML reader and writer share: the open file and its name, the line reached, and the
// failure with its text. A failure is kept, and every later operation refuses.
class XMLFileState
{
public:
	XMLFileState(const XMLFileState&) = delete;
	XMLFileState& operator=(const XMLFileState&) = delete;

	bool HasFailed();
	FenwixString GetErrorText();
	int GetCurrentLineNum();
	std::string GetFileName();

protected:
	XMLFileState() = default;
	// Closes a file that is still open.
	~XMLFileState();

	void Fail(const FenwixString& theErrorText);
	// Takes theFile in place of any open one; a null one fails with "Unable to open file
	// <name>" at line 0 and keeps the open one.
	bool TakeFile(FILE* theFile, const std::string& theFileName);
	// A fresh document: line 1 and no failure.
	void ResetState();

	std::string mFileName;
	FenwixString mErrorText;
	int mLineNum = 0;
	FILE* mFile = nullptr;
	bool mHasFailed = false;
};

} // namespace Fenwix

#endif
