// Polygon fills of the drawing context: scan conversion with an edge table into horizontal spans,
// and a coverage grid for the anti-aliased span ends.

#include "graphics/Graphics.h"

#include "graphics/GraphicsHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace Fenwix
{

namespace
{

const int MAX_SPANS = 8192;
const int SMALL_GRID_SIZE = 256;
// Coverage grids beyond this many bytes are not built; such a fill loses its anti-aliasing.
const size_t MAX_GRID_BYTES = size_t(4096) * 4096;

// Reused by every anti-aliased fill that fits; fills run on the main thread only.
unsigned char gSmallGrid[SMALL_GRID_SIZE * SMALL_GRID_SIZE];

// 8-bit coverage of the pixels from (mLeft, mTop), mRowLength by mHeight.
class CoverageGrid
{
public:
	unsigned char* mCells = nullptr;
	int mLeft = 0;
	int mTop = 0;
	int mRowLength = 0;
	int mHeight = 0;

	bool Holds(int theX, int theY) const
	{
		return theX >= mLeft && theY >= mTop && theX - mLeft < mRowLength && theY - mTop < mHeight;
	}

	// Saturates at 255.
	void Add(int theX, int theY, int theAmount)
	{
		if (!Holds(theX, theY))
			return;
		unsigned char& aCell = mCells[size_t(theY - mTop) * size_t(mRowLength) + size_t(theX - mLeft)];
		aCell = static_cast<unsigned char>(std::min(255, aCell + theAmount));
	}

	void Cover(int theFirstX, int theLastX, int theY)
	{
		for (int x = theFirstX; x <= theLastX; x++)
			if (Holds(x, theY))
				mCells[size_t(theY - mTop) * size_t(mRowLength) + size_t(x - mLeft)] = 255;
	}
};

// Coverage of pixel theX on scan line theY by the line y = x / dX + b of an edge steeper than
// one pixel per line.
int SlopeCoverage(double theX, int theY, double theSlope, double theIntercept)
{
	return static_cast<int>(std::min(255.0, std::fabs((theX * theSlope + theIntercept) - theY - 0.5) * 255));
}

} // namespace

struct Graphics::PolygonScan
{
	int mLeft;
	int mRight;
	Span mSpans[MAX_SPANS];
	int mSpanCount = 0;
	CoverageGrid* mCoverage = nullptr;
};

// Vertex indexes by y; equal y by index, so the order is a strict weak ordering.
int Graphics::PFCompareInd(const void* u, const void* v)
{
	const int a = *static_cast<const int*>(u);
	const int b = *static_cast<const int*>(v);
	const int ya = mPFPoints[a].mY;
	const int yb = mPFPoints[b].mY;
	if (ya != yb)
		return ya < yb ? -1 : 1;
	return a < b ? -1 : a > b ? 1 : 0;
}

// Active edges by x; equal x by vertex index.
int Graphics::PFCompareActive(const void* u, const void* v)
{
	const Edge* a = static_cast<const Edge*>(u);
	const Edge* b = static_cast<const Edge*>(v);
	if (a->mX != b->mX)
		return a->mX < b->mX ? -1 : 1;
	return a->i < b->i ? -1 : a->i > b->i ? 1 : 0;
}

void Graphics::PFInsert(int i, int y)
{
	if (mPFNumActiveEdges >= mPFNumVertices)
		return;
	const int j = i + 1 == mPFNumVertices ? 0 : i + 1;
	const TPoint<int>& p = mPFPoints[i].mY < mPFPoints[j].mY ? mPFPoints[i] : mPFPoints[j];
	const TPoint<int>& q = mPFPoints[i].mY < mPFPoints[j].mY ? mPFPoints[j] : mPFPoints[i];
	const double aHeight = static_cast<double>(q.mY) - p.mY;
	if (aHeight == 0)
		return;
	Edge& anEdge = mPFActiveEdgeList[mPFNumActiveEdges];
	anEdge.mDX = (static_cast<double>(q.mX) - p.mX) / aHeight;
	anEdge.mX = ((y + 0.5 - p.mY) - mTransY) * anEdge.mDX + p.mX + mTransX;
	anEdge.i = i;
	// Only read for edges leaning more than one pixel per line, so never for a vertical one.
	anEdge.b = anEdge.mDX == 0 ? 0 : (p.mY + double(mTransY)) + (-1 / anEdge.mDX) * (p.mX + double(mTransX));
	mPFNumActiveEdges++;
}

void Graphics::PFDelete(int i)
{
	for (int j = 0; j < mPFNumActiveEdges; j++)
	{
		if (mPFActiveEdgeList[j].i != i)
			continue;
		std::copy(mPFActiveEdgeList + j + 1, mPFActiveEdgeList + mPFNumActiveEdges, mPFActiveEdgeList + j);
		mPFNumActiveEdges--;
		return;
	}
}

// Updates the active edges at a vertex that the scan line has reached.
void Graphics::ScanVertex(int theVertex, int theY)
{
	const int n = mPFNumVertices;
	const double aLow = theY - 0.5;
	const double aHigh = theY + 0.5;
	const int p = theVertex == 0 ? n - 1 : theVertex - 1;
	const double aPrevY = static_cast<float>(mPFPoints[p].mY) + mTransY;
	if (aPrevY <= aLow)
		PFDelete(p);
	else if (aPrevY > aHigh)
		PFInsert(p, theY);
	const int q = theVertex == n - 1 ? 0 : theVertex + 1;
	const double aNextY = static_cast<float>(mPFPoints[q].mY) + mTransY;
	if (aNextY <= aLow)
		PFDelete(theVertex);
	else if (aNextY > aHigh)
		PFInsert(theVertex, theY);
}

void Graphics::ScanPolygon(const TPoint<int>* theVertexList, int theNumVertices, PolygonScan& theScan)
{
	const int aTop = mClipRect.mY;
	const int aBottom = mClipRect.mY + mClipRect.mHeight - 1;
	theScan.mLeft = mClipRect.mX;
	theScan.mRight = mClipRect.mX + mClipRect.mWidth - 1;
	mPFNumVertices = theNumVertices;
	mPFPoints = theVertexList;
	if (theNumVertices < 1 || theVertexList == nullptr)
		return;

	const int n = theNumVertices;
	std::vector<int> anInd(static_cast<size_t>(n));
	std::iota(anInd.begin(), anInd.end(), 0);
	std::qsort(anInd.data(), anInd.size(), sizeof(int), PFCompareInd);
	std::vector<Edge> anEdges(static_cast<size_t>(n));
	mPFActiveEdgeList = anEdges.data();
	mPFNumActiveEdges = 0;

	const double aFirstY = std::max<double>(aTop, std::ceil(theVertexList[anInd[0]].mY - 0.5 + mTransY));
	const double aLastY = std::min<double>(aBottom, std::floor(theVertexList[anInd[n - 1]].mY - 0.5 + mTransY));
	const int aFirstLine = aFirstY <= aLastY ? static_cast<int>(aFirstY) : 1;
	const int aLastLine = aFirstY <= aLastY ? static_cast<int>(aLastY) : 0;
	int k = 0;
	for (int y = aFirstLine; y <= aLastLine; y++)
	{
		for (; k < n && static_cast<double>(static_cast<float>(theVertexList[anInd[k]].mY) + mTransY) <= y + 0.5; k++)
			ScanVertex(anInd[k], y);
		std::qsort(mPFActiveEdgeList, static_cast<size_t>(mPFNumActiveEdges), sizeof(Edge), PFCompareActive);
		// An odd count leaves the last edge unpaired rather than reading past the live entries.
		for (int j = 0; j + 1 < mPFNumActiveEdges; j += 2)
			ScanEdgePair(mPFActiveEdgeList[j], mPFActiveEdgeList[j + 1], y, theScan);
	}
	// The table dies with this call; the context must not keep pointing into it.
	mPFActiveEdgeList = nullptr;
	mPFNumActiveEdges = 0;
}

void Graphics::ScanEdgePair(Edge& theLeft, Edge& theRight, int theY, PolygonScan& theScan)
{
	double xl = std::ceil(theLeft.mX - 0.5);
	double xr = std::floor(theRight.mX - 0.5);
	int lErr = static_cast<int>(std::fabs(theLeft.mX - 0.5 - xl) * 255);
	int rErr = static_cast<int>(std::fabs(theRight.mX - 0.5 - xr) * 255);
	if (xl < theScan.mLeft)
	{
		xl = theScan.mLeft;
		lErr = 255;
	}
	if (xr > theScan.mRight)
	{
		xr = theScan.mRight;
		rErr = 255;
	}
	theLeft.mX += theLeft.mDX;
	theRight.mX += theRight.mDX;
	if (!(xl <= xr) || theScan.mSpanCount >= MAX_SPANS)
		return;
	CoverageGrid* aGrid = theScan.mCoverage;
	int aFirst = static_cast<int>(xl);
	int aLast = static_cast<int>(xr);
	if (aGrid != nullptr && !(aGrid->Holds(aFirst, theY) && aGrid->Holds(aLast, theY)))
		return;
	theScan.mSpans[theScan.mSpanCount++] = Span{theY, aFirst, aLast - aFirst + 1};
	if (aGrid == nullptr)
		return;
	if (aFirst == aLast)
	{
		aGrid->Add(aFirst, theY, (lErr * rErr) >> 8);
		return;
	}
	// Each end's first step always runs, also when the other end has already passed it.
	if (std::fabs(theLeft.mDX) > 1)
	{
		const double s = 1 / theLeft.mDX;
		double aSteps = std::fabs(theLeft.mDX);
		do
		{
			aGrid->Add(aFirst, theY, SlopeCoverage(aFirst, theY, s, theLeft.b));
			aFirst++;
			aSteps -= 1;
		} while (aFirst <= aLast && aSteps > 0);
	}
	else
		aGrid->Add(aFirst++, theY, lErr);
	if (std::fabs(theRight.mDX) > 1)
	{
		const double s = 1 / theRight.mDX;
		double aSteps = std::fabs(theRight.mDX);
		do
		{
			aGrid->Add(aLast, theY, SlopeCoverage(aLast, theY, s, theRight.b));
			aLast--;
			aSteps -= 1;
		} while (aLast >= aFirst && aSteps > 0);
	}
	else
		aGrid->Add(aLast--, theY, rErr);
	aGrid->Cover(aFirst, aLast, theY);
}

void Graphics::PolyFill(const TPoint<int>* theVertexList, int theNumVertices, bool convex)
{
	if (convex && mDestImage->PolyFill3D(theVertexList, theNumVertices, &mClipRect, mColor, mDrawMode,
										 TruncToInt(mTransX), TruncToInt(mTransY), convex))
		return;
	if (theNumVertices < 1 || theVertexList == nullptr)
		return;
	std::unique_ptr<PolygonScan> aScan(new PolygonScan());
	ScanPolygon(theVertexList, theNumVertices, *aScan);
	mDestImage->FillScanLines(aScan->mSpans, aScan->mSpanCount, mColor, mDrawMode);
}

void Graphics::PolyFillAA(const TPoint<int>* theVertexList, int theNumVertices, bool convex)
{
	if (convex && mDestImage->PolyFill3D(theVertexList, theNumVertices, &mClipRect, mColor, mDrawMode,
										 TruncToInt(mTransX), TruncToInt(mTransY), convex))
		return;
	if (theNumVertices < 1 || theVertexList == nullptr)
		return;

	// The polygon's box in whole destination pixels, cut to the clip: no span lies outside it.
	double aMinX = theVertexList[0].mX, aMaxX = aMinX, aMinY = theVertexList[0].mY, aMaxY = aMinY;
	for (int i = 1; i < theNumVertices; i++)
	{
		aMinX = std::min<double>(aMinX, theVertexList[i].mX);
		aMaxX = std::max<double>(aMaxX, theVertexList[i].mX);
		aMinY = std::min<double>(aMinY, theVertexList[i].mY);
		aMaxY = std::max<double>(aMaxY, theVertexList[i].mY);
	}
	const double aLeft = std::max<double>(mClipRect.mX, std::floor(aMinX + mTransX));
	const double aTop = std::max<double>(mClipRect.mY, std::floor(aMinY + mTransY));
	const double aRight = std::min<double>(mClipRect.mX + mClipRect.mWidth - 1, std::ceil(aMaxX + mTransX));
	const double aBottom = std::min<double>(mClipRect.mY + mClipRect.mHeight - 1, std::ceil(aMaxY + mTransY));
	const size_t aWidth = aRight >= aLeft ? static_cast<size_t>(aRight - aLeft) + 1 : 0;
	const size_t aHeight = aBottom >= aTop ? static_cast<size_t>(aBottom - aTop) + 1 : 0;

	std::unique_ptr<PolygonScan> aScan(new PolygonScan());
	if (aWidth * aHeight > MAX_GRID_BYTES)
	{
		ScanPolygon(theVertexList, theNumVertices, *aScan);
		mDestImage->FillScanLines(aScan->mSpans, aScan->mSpanCount, mColor, mDrawMode);
		return;
	}
	const bool aSmall = aWidth <= SMALL_GRID_SIZE && aHeight <= SMALL_GRID_SIZE;
	std::vector<unsigned char> aLargeGrid;
	CoverageGrid aGrid;
	aGrid.mLeft = aWidth > 0 ? static_cast<int>(aLeft) : mClipRect.mX;
	aGrid.mTop = aHeight > 0 ? static_cast<int>(aTop) : mClipRect.mY;
	aGrid.mRowLength = aSmall ? SMALL_GRID_SIZE : static_cast<int>(aWidth);
	aGrid.mHeight = aSmall ? SMALL_GRID_SIZE : static_cast<int>(aHeight);
	if (aSmall)
		aGrid.mCells = gSmallGrid;
	else
	{
		aLargeGrid.resize(aWidth * aHeight);
		aGrid.mCells = aLargeGrid.data();
	}
	std::memset(aGrid.mCells, 0, size_t(aGrid.mRowLength) * size_t(aGrid.mHeight));
	aScan->mCoverage = &aGrid;
	ScanPolygon(theVertexList, theNumVertices, *aScan);
	mDestImage->FillScanLinesWithCoverage(aScan->mSpans, aScan->mSpanCount, mColor, mDrawMode, aGrid.mCells,
										  aGrid.mLeft, aGrid.mTop, aGrid.mRowLength, aGrid.mHeight);
}

} // namespace Fenwix
