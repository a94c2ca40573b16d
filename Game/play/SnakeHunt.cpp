#include "play/SnakeHunt.h"

#include "scenes/ScnFile.h"

namespace Fenwix
{

bool IsSnakeEpisode(int theChapter, int theEpisode)
{
	return theChapter == SNAKE_CHAPTER && theEpisode == SNAKE_EPISODE;
}

std::string SnakeName(int theNumber)
{
	return "Snake_" + std::to_string(theNumber);
}

int SnakesLeft(ScnFile& theFile, int theFirst, int theLast)
{
	int aLeft = 0;
	for (int n = theFirst; n <= theLast; n++)
	{
		const ScnObject* aSnake = theFile.FindObjByName(SnakeName(n).c_str());
		if (aSnake != nullptr && !aSnake->bPickedup)
			aLeft++;
	}
	return aLeft;
}

// Of the m snakes left, the last is held back; among the others k = theRandom % (m - 1) picks the
// first for k 0 or 1 and the k-th after that.
int NextSnake(const std::vector<bool>& thePickedUp, int theRandom)
{
	const int FIRST = 2;
	int aLeft = 0;
	for (bool bPicked : thePickedUp)
		aLeft += bPicked ? 0 : 1;
	if (aLeft == 0)
		return 0;
	if (aLeft == 1)
		return SNAKE_COUNT;
	int k = theRandom % (aLeft - 1);
	for (size_t i = 0; i < thePickedUp.size() && FIRST + static_cast<int>(i) < SNAKE_COUNT; i++)
	{
		if (thePickedUp[i])
			continue;
		if (--k < 1)
			return FIRST + static_cast<int>(i);
	}
	return 0;
}

} // namespace Fenwix
