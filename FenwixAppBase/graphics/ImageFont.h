#ifndef FENWIX_GRAPHICS_IMAGEFONT_H
#define FENWIX_GRAPHICS_IMAGEFONT_H

#include "graphics/Font.h"
#include "graphics/FontData.h"

#include <list>
#include <vector>

namespace Fenwix
{

class DisplayApp;
class Image;

// A layer of the font data chosen for the current point size, scale and tags, with its glyphs
// rescaled when the size asks for it.
class ActiveFontLayer
{
public:
	FontLayer* mBaseFontLayer;
	Image* mScaledImage;
	// True when mScaledImage is a rescaled copy made for this font.
	bool mOwnsImage;
	TRect<int> mScaledCharImageRects[256];

public:
	ActiveFontLayer();
	// A copy owns its own copy of an owned rescaled image.
	ActiveFontLayer(const ActiveFontLayer& theActiveFontLayer);
	ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
	virtual ~ActiveFontLayer();
};

typedef std::list<ActiveFontLayer> ActiveFontLayerList;

// One queued glyph draw.
class RenderCommand
{
public:
	// Null draws nothing.
	Image* mImage;
	int mDest[2];
	int mSrc[4];
	// -1 keeps the context's draw mode.
	int mMode;
	Color mColor;
	RenderCommand* mNext;
};

// A bitmap font built from a font descriptor or a legacy strip image; copies share the font data.
class ImageFont : public Font
{
public:
	// Glyph draws one call can queue; the rest of the text is neither drawn nor advanced over.
	static const int MAX_RENDER_COMMANDS = 4096;

	FontData* mFontData;
	int mPointSize;
	// Upper case.
	std::vector<FenwixString> mTagVector;
	bool mActiveListValid;
	ActiveFontLayerList mActiveLayerList;
	double mScale;
	bool mForceScaledImagesWhite;

public:
	ImageFont(DisplayApp* theFenwixApp, FenwixString theFontDescFileName);
	ImageFont(Image* theFontImage, const FenwixString& theFontDescFileName);
	explicit ImageFont(Image* theFontImage);
	ImageFont(const ImageFont& theImageFont);
	ImageFont& operator=(const ImageFont&) = delete;
	~ImageFont() override;

	int StringWidth(const FenwixString& theString) override;
	int CharWidth(char theChar) override;
	int CharWidthKern(char theChar, char thePrevChar) override;
	void DrawString(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
					const TRect<int>& theClipRect) override;
	Font* Duplicate() override;

	virtual void GenerateActiveFontLayers();
	virtual void DrawStringEx(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
							  const TRect<int>* theClipRect, std::list<TRect<int>>* theDrawnAreas, int* theWidth);
	virtual void SetPointSize(int thePointSize);
	virtual int GetPointSize();
	virtual void SetScale(double theScale);
	virtual int GetDefaultPointSize();
	virtual bool AddTag(const FenwixString& theTagName);
	virtual bool RemoveTag(const FenwixString& theTagName);
	virtual bool HasTag(const FenwixString& theTagName);
	virtual FenwixString GetDefine(const FenwixString& theName);
	virtual void Prepare();

private:
	void InitFields();
	bool UsesLayer(const FontLayer& theLayer) const;
	double LayerScale(const FontLayer& theLayer) const;
	void ActivateLayer(FontLayer* theLayer);
	void RescaleLayer(ActiveFontLayer* theActiveLayer, double theScale);
	void ComputeMetrics();
	int QueueGlyphs(int theX, int theY, unsigned char theChar, unsigned char theNextChar, const Color& theColor,
					std::list<TRect<int>>* theDrawnAreas, int* theUsed);
	void DrawQueue(Graphics* g);
};

} // namespace Fenwix

#endif
