// sample_data: writes the placeholder data set the game runs on into the folder given as argument.
// The same program always writes the same bytes.
#include "Output.h"
#include "SampleData.h"

#include <cstdio>

int main(int argc, char** argv)
{
	using namespace Fenwix::DataGen;
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: sample_data <data folder>\n");
		return 2;
	}
	if (!WriteSampleData(argv[1]))
	{
		std::fprintf(stderr, "sample_data: %s\n", LastError().c_str());
		return 1;
	}
	return 0;
}
