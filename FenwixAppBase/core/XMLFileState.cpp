/*
 * Holds the file, line number and failure state shared by XML reading and writing. ResetState
 * clears a failure but leaves the file open.
 */
#include "core/XMLFileState.h"

namespace Fenwix
{

XMLFileState::~XMLFileState()
{
	if (mFile != nullptr)
		fclose(mFile);
}

bool XMLFileState::HasFailed()
{
	return mHasFailed;
}

FenwixString XMLFileState::GetErrorText()
{
	return mErrorText;
}

int XMLFileState::GetCurrentLineNum()
{
	return mLineNum;
}

std::string XMLFileState::GetFileName()
{
	return mFileName;
}

void XMLFileState::Fail(const FenwixString& theErrorText)
{
	mHasFailed = true;
	mErrorText = theErrorText;
}

bool XMLFileState::TakeFile(FILE* theFile, const std::string& theFileName)
{
	if (theFile == nullptr)
	{
		mLineNum = 0;
		Fail("Unable to open file " + theFileName);
		return false;
	}
	// The old file is closed only once the new one is known to be open, so a failed open loses
	// nothing.
	if (mFile != nullptr)
		fclose(mFile);
	mFile = theFile;
	mFileName = theFileName;
	return true;
}

void XMLFileState::ResetState()
{
	mLineNum = 1;
	mHasFailed = false;
	mErrorText.clear();
}

} // namespace Fenwix
