#ifndef FENWIX_GRAPHICS_FONTDATA_H
#define FENWIX_GRAPHICS_FONTDATA_H

#include "core/Color.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "display/SharedImage.h"
#include "graphics/DescParser.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace Fenwix
{

class DisplayApp;
class FontData;
class Image;

// One glyph of one layer.
class CharData
{
public:
	TRect<int> mImageRect;
	TPoint<int> mOffset;
	// Entry k is added to the advance after this glyph when the (mapped) character k follows.
	int8_t mKerningOffsets[256];
	int mWidth;
	int mOrder;

public:
	CharData();
};

// One stack of glyph images in one picture, with its own metrics, tint, draw order and the point
// sizes and tags it is used for.
class FontLayer
{
public:
	FontData* mFontData;
	std::vector<FenwixString> mRequiredTags;
	std::vector<FenwixString> mExcludedTags;
	CharData mCharData[256];
	Color mColorMult;
	Color mColorAdd;
	SharedImageRef mImage;
	// -1 draws in the context's current mode.
	int mDrawMode;
	TPoint<int> mOffset;
	int mSpacing;
	int mMinPointSize;
	// -1: no upper bound.
	int mMaxPointSize;
	// 0: the glyphs are not tied to a point size; only the font scale applies.
	int mPointSize;
	int mAscent;
	int mAscentPadding;
	// 0: mDefaultHeight is the line height.
	int mHeight;
	int mDefaultHeight;
	int mLineSpacingOffset;
	int mBaseOrder;

public:
	explicit FontLayer(FontData* theFontData);
};

typedef std::list<FontLayer> FontLayerList;
typedef std::map<FenwixString, FontLayer*> FontLayerMap;

// The parsed content of one font, shared by reference count between an image font and its copies.
class FontData : public DescParser
{
public:
	bool mInitialized;
	int mRefCount;
	DisplayApp* mApp;
	int mDefaultPointSize;
	unsigned char mCharMap[256];
	// Layers never move once created, so pointers to them stay valid.
	FontLayerList mFontLayerList;
	FontLayerMap mFontLayerMap;
	FenwixString mSourceFile;
	FenwixString mFontErrorHeader;

public:
	FontData();
	FontData(const FontData&) = delete;
	FontData& operator=(const FontData&) = delete;
	~FontData() override;

	FontData* Ref();
	void DeRef();

	// False when the font did not load (also when it was loaded before).
	bool Load(DisplayApp* theFenwixApp, const FenwixString& theFontDescFileName);
	bool LoadLegacy(Image* theFontImage, const FenwixString& theFontDescFileName);
	// A layer mapped under "" that draws theImage without owning it, its height the image's.
	FontLayer* AddImageLayer(Image* theImage);

	bool Error(const FenwixString& theError) override;
	bool HandleCommand(const ListDataElement& theParams) override;
	bool DataToLayer(DataElement* theSource, FontLayer** theFontLayer);
	bool GetColorFromDataElement(DataElement* theElement, Color& theColor);

private:
	struct CommandFlags;
	struct Command;
	static const Command gCommands[];

	bool ReadLegacyWidths(FILE* theFile, FontLayer* theLayer, int theImageWidth);
	void FoldLegacyLetters(const FontLayer* theLayer);
	bool ReportFlags(const CommandFlags& theFlags);
	bool GetName(DataElement* theElement, FenwixString* theName, CommandFlags& theFlags);
	bool GetRawInt(DataElement* theElement, int* theInt, CommandFlags& theFlags);
	bool GetLayer(DataElement* theElement, FontLayer** theLayer, CommandFlags& theFlags);
	bool GetLayerStrings(const ListDataElement& theParams, FontLayer** theLayer, std::vector<FenwixString>* theChars,
						CommandFlags& theFlags);
	bool GetLayerInts(const ListDataElement& theParams, FontLayer** theLayer, std::vector<FenwixString>* theChars,
					  std::vector<int>* theInts, CommandFlags& theFlags);
	bool GetLayerLists(const ListDataElement& theParams, FontLayer** theLayer, std::vector<FenwixString>* theChars,
					   ListDataElement* theLists, CommandFlags& theFlags);
	void SetDefine(const FenwixString& theName, DataElement* theValue);
	void AddLayer(const FenwixString& theName, const FontLayer& theLayer);
	bool LoadLayerImage(FontLayer* theLayer, const FenwixString& theFileName);
	bool SetImageRect(FontLayer* theLayer, int theChar, const std::vector<int>& theRect);

	bool CmdDefine(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdCreateHorzSpanRectList(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdSetDefaultPointSize(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdSetCharMap(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdCreateLayer(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdCreateLayerFrom(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerRequireTags(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerExcludeTags(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerPointRange(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerIntField(const ListDataElement& theParams, CommandFlags& theFlags, int FontLayer::*theField);
	bool CmdLayerSetImage(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerSetDrawMode(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerColor(const ListDataElement& theParams, CommandFlags& theFlags, Color FontLayer::*theField);
	bool CmdLayerSetOffset(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerCharInts(const ListDataElement& theParams, CommandFlags& theFlags, int CharData::*theField);
	bool CmdLayerSetImageMap(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerSetCharOffsets(const ListDataElement& theParams, CommandFlags& theFlags);
	bool CmdLayerSetKerningPairs(const ListDataElement& theParams, CommandFlags& theFlags);
};

} // namespace Fenwix

#endif
