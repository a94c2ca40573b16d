/*
 * Prepares OpenGL for 2D drawing in pixel coordinates and looks after the textures that belong to
 * images. InitFromDDInterface takes over the screen size and runs InitD3D, which sets mHasContext
 * only after its last check; PreDraw and the cursor calls turn back without it. An image's
 * mD3DData and its place in mImageSet go together: CreateImageTexture makes both,
 * RemoveMemoryImage and Cleanup end both. A separate 64x64 texture holds a copy of a screen area,
 * filled by FillOldCursorAreaTexture and drawn back by BltOldCursorArea.
 */
#include "display/D3DInterface.h"

#include "display/DDInterface.h"
#include "display/DisplayApp.h"
#include "display/TextureData.h"
#include "images/MemoryImage.h"

#include <GL/glu.h>
#include <vector>

namespace Fenwix
{

FenwixString D3DInterface::mErrorString;

// These limits are shared by all renderers; constructing one puts them back to 64 until a probe
// succeeds.
int gMinTextureWidth = 64;
int gMinTextureHeight = 64;
int gMaxTextureWidth = 64;
int gMaxTextureHeight = 64;
int gMaxTextureAspectRatio = 1;

namespace
{
// No driver takes a texture side beyond 2^15; a probe that gets that far has found nothing usable.
const int kProbeSteps = 16;

// A proxy texture allocates nothing: the driver only checks the request, and reports a width and
// height of 0 when it would refuse it.
void ProxySize(int theWidth, int theHeight, GLint& theReadWidth, GLint& theReadHeight)
{
	glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, theWidth, theHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
	glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &theReadWidth);
	glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &theReadHeight);
}

FenwixString GLErrorText(GLenum theError)
{
	// gluErrorString gives null for a code it does not know, and a string must not be built from
	// null.
	const GLubyte* aText = gluErrorString(theError);
	return aText != nullptr ? FenwixString(reinterpret_cast<const char*>(aText)) : StrFormat("GL error %u", theError);
}
}

D3DInterface::D3DInterface()
	: mWidth(640), mHeight(480), custom_cursor_texture(0), mDDSDrawSurface(nullptr), mZBuffer(nullptr),
	  mSceneBegun(false), mIsWindowed(true), mHasContext(false)
{
	gMinTextureWidth = 64;
	gMinTextureHeight = 64;
	gMaxTextureWidth = 64;
	gMaxTextureHeight = 64;
	gMaxTextureAspectRatio = 1;
}

D3DInterface::~D3DInterface()
{
	Cleanup();
}

// Images whose textures hold the only copy of their pixels get them back first; without a context
// the texture names are simply forgotten, as the context took them with it.
void D3DInterface::Cleanup()
{
	Flush();
	std::set<MemoryImage*> anImages;
	// The set is emptied before the loop, so changes to mImageSet during the loop cannot disturb
	// the iteration.
	anImages.swap(mImageSet);
	for (MemoryImage* anImage : anImages)
	{
		TextureData* aData = static_cast<TextureData*>(anImage->mD3DData);
		if (mHasContext && anImage->mBits == nullptr && anImage->mColorTable == nullptr &&
			anImage->mNativeAlphaData == nullptr)
		{
			// The image is listed again just while GetBits runs, so that it still counts as one
			// with textures.
			mImageSet.insert(anImage);
			anImage->GetBits();
			mImageSet.erase(anImage);
		}
		if (!mHasContext)
			aData->mTextures.clear();
		delete aData;
		anImage->mD3DData = nullptr;
	}
	for (SDL_Surface** aSurface : {&mDDSDrawSurface, &mZBuffer})
	{
		if (*aSurface != nullptr)
			SDL_FreeSurface(*aSurface);
		*aSurface = nullptr;
	}
	if (custom_cursor_texture != 0 && mHasContext)
		glDeleteTextures(1, &custom_cursor_texture);
	// The name is forgotten even without a context, so a later start cannot delete a texture of
	// the same number.
	custom_cursor_texture = 0;
}

bool D3DInterface::InitFromDDInterface(DDInterface* theInterface)
{
	mErrorString.clear();
	mWidth = theInterface->mWidth;
	mHeight = theInterface->mHeight;
	SDL_Surface* aWindow = theInterface->mApp->surface;
	// A second start in the same context makes its cursor texture anew.
	if (mHasContext && custom_cursor_texture != 0)
		glDeleteTextures(1, &custom_cursor_texture);
	custom_cursor_texture = 0;
	// Cleared only after the cursor texture was dealt with, which depends on the old value. From
	// here a failed start leaves the renderer without a context.
	mHasContext = false;
	if (aWindow == nullptr || (aWindow->flags & SDL_OPENGL) == 0 || glGetString(GL_VERSION) == nullptr)
	{
		mErrorString = "no OpenGL context";
		return false;
	}
	return InitD3D();
}

// Finds the smallest and largest accepted sizes by doubling from 1x1. If sides from 1 to 2048 are
// accepted, the first loop stops at 1, the second climbs to 2048 and stops when 4096 is refused,
// and the cap stores 1024.
bool D3DInterface::ProbeTextureSizes()
{
	GLint aReadWidth = 0, aReadHeight = 0;
	int w = 1, h = 1;
	int aStep = 0;
	for (; aStep < kProbeSteps; aStep++)
	{
		ProxySize(w, h, aReadWidth, aReadHeight);
		if (aReadWidth != 0 && aReadHeight != 0)
			break;
		w = aReadWidth == 0 ? w * 2 : w;
		h = aReadHeight == 0 ? h * 2 : h;
	}
	if (aStep == kProbeSteps)
	{
		mErrorString = "the driver accepts no texture size";
		return false;
	}
	gMinTextureWidth = w;
	gMinTextureHeight = h;
	for (aStep = 0; aStep < kProbeSteps; aStep++)
	{
		ProxySize(w * 2, h * 2, aReadWidth, aReadHeight);
		if (aReadWidth == 0 && aReadHeight == 0)
			break;
		// A side grows only if the driver reported it as nonzero; the loop ends when both are
		// refused.
		w = aReadWidth != 0 ? w * 2 : w;
		h = aReadHeight != 0 ? h * 2 : h;
	}
	gMaxTextureWidth = std::min(w, 1024);
	gMaxTextureHeight = std::min(h, 1024);
	gMaxTextureAspectRatio = 1;
	return true;
}

bool D3DInterface::InitD3D()
{
	// Errors left by earlier calls are drained, so that the check at the end sees only those
	// raised here.
	while (glGetError() != GL_NO_ERROR)
	{
	}
	if (!ProbeTextureSizes())
		return false;
	glEnable(GL_BLEND);
	glLineWidth(1.5f);
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_NORMALIZE);
	glDisable(GL_CULL_FACE);
	glShadeModel(GL_FLAT);
	glReadBuffer(GL_BACK);
	// Drawing into a framebuffer object (sdl12-compat scales through one) has no GL_BACK to read;
	// its own colour buffer is read then, and that refusal is no failure.
	glGetError();
	glPixelStorei(GL_PACK_ROW_LENGTH, 0);
	// Rows of uploaded pixels follow each other without padding; the default alignment of 4 would
	// skip bytes after rows whose length is no multiple of 4.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glDisable(GL_TEXTURE_GEN_S);
	glDisable(GL_TEXTURE_GEN_T);
	glClearColor(0, 0, 0, 0);
	UpdateViewport();
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// Bottom is mHeight and top is 0, so y grows downwards: at 640x480, (0, 0) is the top left
	// corner and (640, 480) the bottom right.
	gluOrtho2D(0, mWidth, mHeight, 0);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	// Made before the error check, so that a failure here also fails the start.
	MakeCursorTexture();
	GLenum anError = glGetError();
	if (anError != GL_NO_ERROR)
	{
		mErrorString = GLErrorText(anError);
		return false;
	}
	mHasContext = true;
	return true;
}

void D3DInterface::UpdateViewport()
{
	glViewport(0, 0, mWidth, mHeight);
}

void D3DInterface::MakeCursorTexture()
{
	glGenTextures(1, &custom_cursor_texture);
	glBindTexture(GL_TEXTURE_2D, custom_cursor_texture);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	// The default minifying filter expects mipmaps; with only level 0 present the texture would be
	// incomplete.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	// The storage must exist beforehand, because glCopyTexSubImage2D can only overwrite part of an
	// existing image.
	std::vector<unsigned char> aZeros(64 * 64 * 4, 0);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, aZeros.data());
}

bool D3DInterface::PreDraw()
{
	if (!mHasContext || (gDisplayApp != nullptr && gDisplayApp->mPhysMinimized))
		return false;
	mSceneBegun = true;
	return true;
}

void D3DInterface::Flush()
{
	// Without a begun scene mErrorString is left alone, so the message of a failed start outlives
	// this call.
	if (!mSceneBegun)
		return;
	mSceneBegun = false;
	mErrorString.clear();
}

void D3DInterface::SetupDrawMode(int theDrawMode, const Color& theColor, Image* theImage)
{
	// Additive drawing keeps the whole destination. A source of 200 at half alpha over 100 gives
	// 200 here, against 150 with ordinary blending.
	if (DrawsAdditively(theDrawMode))
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	else
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

bool D3DInterface::RecoverBits(MemoryImage* theImage)
{
	TextureData* aData = static_cast<TextureData*>(theImage->mD3DData);
	// The caller must have allocated mBits already; the sizes must match because the pixels are
	// written straight into that buffer.
	if (!mHasContext || aData == nullptr || theImage->mBits == nullptr || aData->mWidth != theImage->mWidth ||
		aData->mHeight != theImage->mHeight)
		return false;
	return aData->ReadPixels(theImage->mBits);
}

void D3DInterface::FillOldCursorAreaTexture(long x, long y)
{
	if (!mHasContext)
		return;
	glBindTexture(GL_TEXTURE_2D, custom_cursor_texture);
	// GL counts window rows from the bottom, so y is the lower edge of the area: one whose top is
	// at 100 on a 480 high screen starts at 480 - 100 - 64 = 316.
	glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLint>(x), static_cast<GLint>(y), 64, 64);
}

void D3DInterface::BltOldCursorArea(float x, float y, const Color& theColor)
{
	if (!mHasContext)
		return;
	// The saved pixels must replace what is there, not mix with it; blending is restored
	// afterwards because InitD3D leaves it on for other drawing.
	glDisable(GL_BLEND);
	glEnable(GL_TEXTURE_2D);
	glBindTexture(GL_TEXTURE_2D, custom_cursor_texture);
	SetLinearFilter(false);
	glColor4ub(static_cast<GLubyte>(theColor.mRed), static_cast<GLubyte>(theColor.mGreen),
			   static_cast<GLubyte>(theColor.mBlue), static_cast<GLubyte>(theColor.mAlpha));
	glBegin(GL_QUADS);
	// The copied area has its bottom row at t = 0, so the upper corners take t = 1 to come out
	// upright.
	glTexCoord2f(0, 1);
	glVertex2f(x, y);
	glTexCoord2f(0, 0);
	glVertex2f(x, y + 64);
	glTexCoord2f(1, 0);
	glVertex2f(x + 64, y + 64);
	glTexCoord2f(1, 1);
	glVertex2f(x + 64, y);
	glEnd();
	glEnable(GL_BLEND);
}

bool D3DInterface::CreateImageTexture(MemoryImage* theImage)
{
	// Remembered before mD3DData is set, since only the first creation may purge the bits.
	bool isNew = theImage->mD3DData == nullptr;
	bool wantPurge = false;
	if (isNew)
	{
		theImage->mD3DData = new TextureData();
		mImageSet.insert(theImage);
		wantPurge = theImage->mPurgeBits;
	}
	// This runs on every call, so existing textures are brought up to date too. The purge has to
	// wait until the textures have been built from the image.
	static_cast<TextureData*>(theImage->mD3DData)->CheckCreateTextures(theImage);
	if (isNew && wantPurge)
		theImage->PurgeBits();
	return true;
}

// Unlike Cleanup, this reads no pixels back into the image before its textures go.
void D3DInterface::RemoveMemoryImage(MemoryImage* theImage)
{
	if (theImage->mD3DData == nullptr)
		return;
	TextureData* aData = static_cast<TextureData*>(theImage->mD3DData);
	if (!mHasContext)
		aData->mTextures.clear();
	delete aData;
	theImage->mD3DData = nullptr;
	mImageSet.erase(theImage);
}

void D3DInterface::SetCurTexture(MemoryImage* theImage)
{
	if (theImage == nullptr)
	{
		glBindTexture(GL_TEXTURE_2D, 0);
		return;
	}
	CreateImageTexture(theImage);
	TextureData* aData = static_cast<TextureData*>(theImage->mD3DData);
	// Only the first piece is bound, so an image split into several shows just that one; with no
	// pieces, texture 0 unbinds.
	glBindTexture(GL_TEXTURE_2D, aData->mTextures.empty() ? 0 : aData->mTextures[0].mTexture);
}

TextureData* D3DInterface::PrepareTexture(Image* theImage)
{
	// The cast gives null for a null image as well as for another kind, so callers must check the
	// result.
	MemoryImage* anImage = dynamic_cast<MemoryImage*>(theImage);
	if (anImage == nullptr)
		return nullptr;
	CreateImageTexture(anImage);
	return static_cast<TextureData*>(anImage->mD3DData);
}

} // namespace Fenwix
