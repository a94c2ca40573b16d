// The JPEG writers of the image tests, built into this program too: the manager loads real files.
#include "FenwixAppBase/images/JpegTestFiles.cpp"
