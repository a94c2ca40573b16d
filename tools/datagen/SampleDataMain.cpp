// sample_data: writes the placeholder data set the game runs on into the folder given as argument.
// The same program always writes the same bytes. The options make the variants tests ask for:
//   --fillers-equal-first-fill  each story scene has as many fillers as its first fill takes
//   --empty-message-texts       the texts play shows in message boxes are empty
#include "Output.h"
#include "SampleData.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// False for an unknown option, a second folder or none.
bool ReadArguments(int argc, char** argv, Fenwix::DataGen::DataSetOptions_t& theOptions, std::string& theFolder)
{
	for (int i = 1; i < argc; ++i)
	{
		if (std::strcmp(argv[i], "--fillers-equal-first-fill") == 0)
			theOptions.mFillersEqualFirstFill = true;
		else if (std::strcmp(argv[i], "--empty-message-texts") == 0)
			theOptions.mEmptyMessageTexts = true;
		else if (theFolder.empty() && argv[i][0] != '-' && argv[i][0] != '\0')
			theFolder = argv[i];
		else
			return false;
	}
	return !theFolder.empty();
}
} // namespace

int main(int argc, char** argv)
{
	using namespace Fenwix::DataGen;
	// The generator draws and decodes picture after picture of a few megabytes. By its own rules the
	// C library maps many of them anew and hands them back when freed, and the pages' first writes
	// then cost as much as the drawing: keeping them in the heap halves the run.
	const int PICTURE_HEAP = 64 << 20;
	mallopt(M_MMAP_THRESHOLD, PICTURE_HEAP);
	mallopt(M_TRIM_THRESHOLD, PICTURE_HEAP);
	DataSetOptions_t anOptions;
	std::string aFolder;
	if (!ReadArguments(argc, argv, anOptions, aFolder))
	{
		std::fprintf(stderr, "usage: sample_data [--fillers-equal-first-fill] [--empty-message-texts] <data folder>\n");
		return 2;
	}
	if (!WriteSampleData(aFolder, anOptions))
	{
		std::fprintf(stderr, "sample_data: %s\n", LastError().c_str());
		return 1;
	}
	return 0;
}
