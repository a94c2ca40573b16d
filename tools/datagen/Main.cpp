// datagen: writes the placeholder data set the game runs on, into the folder given as argument.
// The same program always writes the same bytes.
#include "DataSet.h"
#include "Output.h"
#include "ShellData.h"

#include <cstdio>

int main(int argc, char** argv)
{
	using namespace Fenwix::DataGen;
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: datagen <data folder>\n");
		return 2;
	}
	DataSet aDataSet(argv[1]);
	AddShellData(aDataSet);
	aDataSet.Finish();
	return 0;
}
