#include "DisplayFixture.h"

#include "display/D3DInterface.h"

namespace Fenwix
{
namespace Test
{
namespace
{

class DDInterfaceTest : public DisplayFixture
{
};

TEST_F(DDInterfaceTest, Explore)
{
	if (!MakeApp(false))
		GTEST_SKIP();
	auto f = mApp->surface->format;
	printf("win bpp %d %x %x %x\n", f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask);
	mApp->SwitchScreenMode(false);
	f = mApp->surface->format;
	printf("fs bpp %d %x %x %x full %d\n", f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, (mApp->surface->flags & SDL_FULLSCREEN) != 0);
	mApp->SwitchScreenMode(true, true, false);
	f = mApp->surface->format;
	printf("gl bpp %d %x %x %x 3d %d init %d err %s\n", f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, Device()->mIs3D, Device()->mInitialized, Device()->mErrorString.c_str());
}

} // namespace
} // namespace Test
} // namespace Fenwix
