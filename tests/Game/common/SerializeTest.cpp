/*
 * Pins down CSerialization, a map from text keys to text values, both as a file image and as a
 * typed store in memory. The image is a four-byte count followed by the entries, and the helpers
 * below build it by hand, so a mistake made alike in writing and reading still shows. The fetch
 * tests separate two kinds of failure: a file that cannot be read leaves the store alone, while a
 * damaged one replaces its contents with the entries complete before the damage. The store tests
 * require that a failed save leaves the old file as it was.
 */
#include "common/Serialize.h"

#include "support/FileFaults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Fenwix;

namespace
{

// Takes ints so that values above 127 can be listed without a cast at each call. Zero bytes are
// kept, because the string grows by push_back and not from a C string.
std::string Bytes(std::initializer_list<int> theBytes)
{
	std::string aBytes;
	for (int aByte : theBytes)
		aBytes.push_back(static_cast<char>(aByte));
	return aBytes;
}

// Puts the highest byte first: 300 is 0x012C and comes out as 0, 0, 1, 0x2C.
std::string BigEndian(uint32_t theValue)
{
	return Bytes({static_cast<int>(theValue >> 24), static_cast<int>((theValue >> 16) & 0xFF),
	              static_cast<int>((theValue >> 8) & 0xFF), static_cast<int>(theValue & 0xFF)});
}

// Both lengths stand before both texts, so Entry("a", "1") takes 4 + 4 + 1 + 1 = 10 bytes. The
// caller puts the entry count in front.
std::string Entry(const std::string& theKey, const std::string& theValue)
{
	return BigEndian(static_cast<uint32_t>(theKey.size())) + BigEndian(static_cast<uint32_t>(theValue.size())) +
	       theKey + theValue;
}

// Gives a braced list the Storage type, since a bare list cannot be an argument of EXPECT_EQ. The
// key in the pair is const to match the element type of a map.
CSerialization::Storage Entries(std::initializer_list<std::pair<const std::string, std::string>> theEntries)
{
	return CSerialization::Storage(theEntries);
}

} // namespace

// --- The file format, byte for byte ---

TEST(SerializeFormatTest, EmptyStoreIsFourZeroBytesAndReadsBackEmpty)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("0.profile");
	CSerialization aStore;
	ASSERT_TRUE(aStore.Store(aPath));
	EXPECT_EQ(ReadTextFile(aPath), Bytes({0, 0, 0, 0}));

	CSerialization aRead;
	// This entry must be gone after the fetch: an empty file image still replaces what the store
	// held.
	aRead.Write("stale", "1");
	EXPECT_TRUE(aRead.Fetch(aPath));
	EXPECT_EQ(aRead.GSerializationStorage.size(), 0u);
}

TEST(SerializeFormatTest, SingleEntryIsFourteenBytes)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("0.profile");
	CSerialization aStore;
	aStore.Write("a", "1");
	ASSERT_TRUE(aStore.Store(aPath));
	// Count 1, key length 1, value length 1, then "a" (0x61) and "1" (0x31): 4 + 4 + 4 + 1 + 1 =
	// 14.
	EXPECT_EQ(ReadTextFile(aPath), Bytes({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0x61, 0x31}));
	EXPECT_EQ(aStore.Serialize(), ReadTextFile(aPath));
}

TEST(SerializeFormatTest, KeysComeOutInUnsignedByteOrder)
{
	// The entries go in out of order, and each value is the place its key must take in the image,
	// from 0 for the empty key to 6 for the one with high bytes. With signed bytes 0xC3 would be
	// negative and sort before "A".
	CSerialization aStore;
	aStore.Write("a", "3");
	aStore.Write("mTipX", "5");
	aStore.Write("B", "2");
	aStore.Write("\xC3\xA9t\xC3\xA9", "6"); // a byte above 127 sorts after every ASCII byte
	aStore.Write("mTip", "4");
	aStore.Write("A", "1");
	aStore.Write("", "0"); // the empty key is a prefix of every key
	std::string anExpected = BigEndian(7) + Entry("", "0") + Entry("A", "1") + Entry("B", "2") + Entry("a", "3") +
	                         Entry("mTip", "4") + Entry("mTipX", "5") + Entry("\xC3\xA9t\xC3\xA9", "6");
	EXPECT_EQ(aStore.Serialize(), anExpected);

	TempFolder aFolder;
	std::string aPath = aFolder.File("order.profile");
	ASSERT_TRUE(aStore.Store(aPath));
	EXPECT_EQ(ReadTextFile(aPath), anExpected);
	CSerialization aRead(aPath);
	EXPECT_EQ(aRead.GSerializationStorage, aStore.GSerializationStorage);
}

TEST(SerializeFormatTest, LengthsAndCountAreBigEndian)
{
	CSerialization aStore;
	// The sizes are 258 and 66051, chosen so that the used bytes of each length differ; a swapped
	// byte order cannot give the same image.
	std::string aKey(0x0102, 'k');
	std::string aValue(0x010203, 'v');
	aStore.Write(aKey, aValue);
	std::string anImage = aStore.Serialize();
	// Has to stop the test on failure, because substr throws when its start lies past the end of a
	// shorter image.
	ASSERT_EQ(anImage.size(), 12u + aKey.size() + aValue.size());
	EXPECT_EQ(anImage.substr(0, 12), Bytes({0, 0, 0, 1, 0, 0, 0x01, 0x02, 0, 0x01, 0x02, 0x03}));
	EXPECT_EQ(anImage.substr(12, aKey.size()), aKey);
	EXPECT_EQ(anImage.substr(12 + aKey.size()), aValue);
}

TEST(SerializeFormatTest, WritingAKeyTwiceKeepsOnlyTheSecondValue)
{
	CSerialization aStore;
	aStore.Write("mLevel", "1");
	aStore.Write("mLevel", "22");
	EXPECT_EQ(aStore.Read("mLevel"), "22");
	// The count stays 1 and the value length is 2, so nothing of the first write is left in the
	// image.
	EXPECT_EQ(aStore.Serialize(), BigEndian(1) + Entry("mLevel", "22"));
}

TEST(SerializeFormatTest, LongKeysAndValuesKeepTheirTrueLength)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("long.profile");
	std::string aLongValue;
	for (int i = 0; i < 300; ++i)
		aLongValue.push_back(static_cast<char>('a' + i % 26));
	// The sizes 254, 255 and 300 lie on both sides of what a single byte can hold, so a length
	// squeezed into one byte would show at 300.
	std::string aLongKey(255, 'K');
	CSerialization aStore;
	aStore.Write("v", aLongValue);
	aStore.Write(aLongKey, "x");
	aStore.Write("k254", std::string(254, 'z'));
	ASSERT_TRUE(aStore.Store(aPath));

	std::string anImage = ReadTextFile(aPath);
	// "K" sorts before "k" and "k" before "v", which puts the long key first although it was
	// written second.
	EXPECT_EQ(anImage, BigEndian(3) + Entry(aLongKey, "x") + Entry("k254", std::string(254, 'z')) + Entry("v", aLongValue));
	// Skips the count and looks at the lengths of the first entry: 255 for the key, with no sign
	// extension of 0xFF, and 1 for the value.
	EXPECT_EQ(anImage.substr(4, 8), Bytes({0, 0, 0x00, 0xFF, 0, 0, 0, 1}));

	CSerialization aRead;
	EXPECT_TRUE(aRead.Fetch(aPath));
	EXPECT_EQ(aRead.Read("v"), aLongValue);
	EXPECT_EQ(aRead.Read(aLongKey), "x");
	EXPECT_EQ(aRead.Read("k254").size(), 254u);
	EXPECT_EQ(aRead.GSerializationStorage, aStore.GSerializationStorage);
}

// --- Reading files ---

TEST(SerializeFetchTest, ReadsAnyLengthThatFitsInTheRestOfTheFile)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("fits.profile");
	std::string aValue(1000, 'q');
	WriteTextFile(aPath, BigEndian(2) + Entry("big", aValue) + Entry("small", "1"));
	CSerialization aStore;
	EXPECT_TRUE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.Read("big"), aValue);
	EXPECT_EQ(aStore.ReadI("small"), 1);
}

TEST(SerializeFetchTest, LengthPastTheEndIsDamageAndKeepsTheEntriesBefore)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("damaged.profile");
	// The second entry claims a 300-byte value of which only 5 bytes are there.
	WriteTextFile(aPath, BigEndian(3) + Entry("first", "1") + BigEndian(3) + BigEndian(300) + "keyvalue");
	CSerialization aStore;
	// Must vanish even though the fetch fails: once a file can be read, its complete entries take
	// the place of the old ones.
	aStore.Write("old", "x");
	EXPECT_FALSE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"first", "1"}}));

	// A key length past the end, including one that only fits when added to the value length.
	WriteTextFile(aPath, BigEndian(2) + Entry("first", "1") + BigEndian(0xFFFFFFFFu) + BigEndian(0) + "abc");
	EXPECT_FALSE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"first", "1"}}));
	// Here the key length 2 fits and the value length alone is too large. Added in 32 bits, 2 +
	// 0xFFFFFFFF wraps round to 1, which would seem to fit in the 3 bytes left, so the lengths
	// must not be checked by such a sum.
	WriteTextFile(aPath, BigEndian(2) + Entry("first", "1") + BigEndian(2) + BigEndian(0xFFFFFFFFu) + "abc");
	EXPECT_FALSE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"first", "1"}}));
}

TEST(SerializeFetchTest, FileEndingInsideAnEntryKeepsTheCompleteEntriesAndReportsDamage)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("cut.profile");
	std::string aWhole = BigEndian(3) + Entry("a", "1") + Entry("b", "22") + Entry("c", "333");
	// The first two entries end at 4 + 10 + 11 = 25 and the whole file has 37 bytes, so the cuts
	// run from 25, where nothing of the third entry is there, to 36, where only its last byte is
	// lacking.
	size_t aSecondEnds = 4 + Entry("a", "1").size() + Entry("b", "22").size();
	// Cut at every byte inside the third entry: inside its lengths, its key and its value.
	for (size_t aCut = aSecondEnds; aCut < aWhole.size(); ++aCut)
	{
		WriteTextFile(aPath, aWhole.substr(0, aCut));
		CSerialization aStore;
		aStore.Write("old", "x");
		EXPECT_FALSE(aStore.Fetch(aPath)) << "cut at " << aCut;
		EXPECT_EQ(aStore.GSerializationStorage, Entries({{"a", "1"}, {"b", "22"}})) << "cut at " << aCut;
	}
	WriteTextFile(aPath, aWhole);
	CSerialization aStore;
	EXPECT_TRUE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage.size(), 3u);
}

TEST(SerializeFetchTest, CountLargerThanTheEntriesKeepsThemAndReportsDamage)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("count.profile");
	WriteTextFile(aPath, BigEndian(5) + Entry("a", "1") + Entry("b", "2"));
	CSerialization aStore;
	// Three of the promised five entries are lacking. The file ends cleanly between entries, and
	// that still counts as damage.
	EXPECT_FALSE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"a", "1"}, {"b", "2"}}));

	// A huge count does not make the reader reserve or wait for anything.
	WriteTextFile(aPath, BigEndian(0xFFFFFFFFu) + Entry("a", "1"));
	EXPECT_FALSE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"a", "1"}}));
}

TEST(SerializeFetchTest, FileCutInsideTheCountIsDamageAndAnEmptyFileIsAnEmptyStore)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("short.profile");
	// One to three zero bytes are not yet a count. The result is false, and the old entry is
	// dropped as with other damage.
	for (size_t aLength = 1; aLength < 4; ++aLength)
	{
		WriteTextFile(aPath, std::string(aLength, '\0'));
		CSerialization aStore;
		aStore.Write("old", "x");
		EXPECT_FALSE(aStore.Fetch(aPath));
		EXPECT_EQ(aStore.GSerializationStorage.size(), 0u);
	}
	// No bytes at all is a different case from a cut count: the fetch succeeds and empties the
	// store.
	WriteTextFile(aPath, "");
	CSerialization aStore;
	aStore.Write("old", "x");
	EXPECT_TRUE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage.size(), 0u);
}

TEST(SerializeFetchTest, FileThatCannotBeOpenedOrReadLeavesTheStoreUnchanged)
{
	TempFolder aFolder;
	CSerialization aStore;
	// This entry must survive each of the three failures below, because none of them yields any
	// bytes to replace it with.
	aStore.Write("mName", "Holmes");
	EXPECT_FALSE(aStore.Fetch(aFolder.File("missing.profile")));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"mName", "Holmes"}}));
	EXPECT_FALSE(aStore.Fetch(aFolder.Path())); // a folder opens but cannot be read
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"mName", "Holmes"}}));
	// A null path is a failed fetch like a missing file, not a request to clear the store.
	EXPECT_FALSE(aStore.Fetch(static_cast<const char*>(nullptr)));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"mName", "Holmes"}}));
}

TEST(SerializeFetchTest, FetchReplacesTheEntriesOfTheStore)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("replace.profile");
	WriteTextFile(aPath, BigEndian(1) + Entry("new", "2"));
	CSerialization aStore;
	aStore.Write("old", "1");
	EXPECT_TRUE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"new", "2"}}));
}

TEST(SerializeFetchTest, RepeatedKeyKeepsTheLaterValueAndTextEndsAtAZeroByte)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("odd.profile");
	// The explicit sizes 5 and 3 are needed to get the zero bytes into the strings. The file
	// carries the full lengths, while the store keeps only "ab" and "12", the text before the
	// zero.
	WriteTextFile(aPath, BigEndian(3) + Entry("k", "first") + Entry("k", "second") +
	                      Entry(std::string("ab\0cd", 5), std::string("12\0", 3)));
	CSerialization aStore;
	EXPECT_TRUE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"ab", "12"}, {"k", "second"}}));
}

TEST(SerializeFetchTest, BytesAfterTheLastEntryAreIgnored)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("trailing.profile");
	// The count decides where reading ends, so the seven bytes that follow the one entry are
	// neither read as another entry nor reported as damage.
	WriteTextFile(aPath, BigEndian(1) + Entry("a", "1") + "garbage");
	CSerialization aStore;
	EXPECT_TRUE(aStore.Fetch(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"a", "1"}}));
}

TEST(SerializeFetchTest, ConstructorFetchesTheFileOrStartsEmpty)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("ctor.profile");
	WriteTextFile(aPath, BigEndian(1) + Entry("PROFILE_NAME", "Watson"));
	CSerialization aFromFile(aPath.c_str());
	EXPECT_EQ(aFromFile.Read("PROFILE_NAME"), "Watson");
	// A constructor returns no result, so a null path, a missing file and an empty store all look
	// the same here. A caller who must tell them apart needs Fetch and its return value.
	CSerialization aFromNull(static_cast<const char*>(nullptr));
	EXPECT_EQ(aFromNull.GSerializationStorage.size(), 0u);
	CSerialization aFromMissing(aFolder.File("missing.profile"));
	EXPECT_EQ(aFromMissing.GSerializationStorage.size(), 0u);
	CSerialization aDefault;
	EXPECT_EQ(aDefault.GSerializationStorage.size(), 0u);
}

// --- Writing files ---

TEST(SerializeStoreTest, StoreReplacesTheOldFileAndLeavesNoTemporaryBehind)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("1.profile");
	// The old text is longer than the new image of 14 bytes, so writing over it without cutting it
	// off would leave a tail behind.
	WriteTextFile(aPath, "an older and much longer file than the new one");
	CSerialization aStore;
	aStore.Write("a", "1");
	ASSERT_TRUE(aStore.Store(aPath));
	EXPECT_EQ(ReadTextFile(aPath), BigEndian(1) + Entry("a", "1"));
	// Names() must give just the target; a temporary file left over would appear as a second name.
	EXPECT_EQ(aFolder.Names(), std::vector<std::string>({"1.profile"}));
}

TEST(SerializeStoreTest, StoreKeepsThePermissionsOfTheFileItReplaces)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("2.profile");
	WriteTextFile(aPath, "old");
	// A file moved into place by a rename brings its own mode along, so the mode of the old file
	// has to be carried over on purpose.
	ASSERT_EQ(chmod(aPath.c_str(), 0640), 0);
	CSerialization aStore;
	aStore.Write("a", "1");
	ASSERT_TRUE(aStore.Store(aPath));
	struct stat aStat;
	ASSERT_EQ(stat(aPath.c_str(), &aStat), 0);
	// The mask drops the file type bits that st_mode also holds and leaves the permission bits.
	EXPECT_EQ(aStat.st_mode & 0777, 0640u);
}

TEST(SerializeStoreTest, NullPathOrMissingFolderFails)
{
	TempFolder aFolder;
	CSerialization aStore;
	aStore.Write("a", "1");
	EXPECT_FALSE(aStore.Store(static_cast<const char*>(nullptr)));
	EXPECT_FALSE(aStore.Store(""));
	// Store does not create the folders of its path, and the check below finds nothing made in the
	// folder that does exist.
	EXPECT_FALSE(aStore.Store(aFolder.Path() + "/no/such/folder/0.profile"));
	EXPECT_TRUE(aFolder.Names().empty());
}

TEST(SerializeStoreTest, FailedRenameLeavesTheOldEntryIntactAndRemovesTheTemporary)
{
	TempFolder aFolder;
	// The target is a folder holding a file: the rename cannot replace it.
	std::string aTarget = aFolder.File("3.profile");
	ASSERT_EQ(mkdir(aTarget.c_str(), 0755), 0);
	WriteTextFile(aTarget + "/inside", "keep me");
	CSerialization aStore;
	aStore.Write("a", "1");
	EXPECT_FALSE(aStore.Store(aTarget));
	EXPECT_EQ(ReadTextFile(aTarget + "/inside"), "keep me");
	EXPECT_EQ(aFolder.Names(), std::vector<std::string>({"3.profile"}));
}

TEST(SerializeStoreTest, FailedWriteReturnsFalseWithTheOldFileIntact)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("4.profile");
	CSerialization anOld;
	anOld.Write("PROFILE_NAME", "Lestrade");
	ASSERT_TRUE(anOld.Store(aPath));
	std::string anOldBytes = ReadTextFile(aPath);

	// The value alone is 65536 bytes, sixteen times the limit of 4096 set below, while the old
	// file has only 32 bytes. The write therefore starts and then fails.
	CSerialization aBig;
	aBig.Write("PROFILE_NAME", "Lestrade");
	aBig.Write("blob", std::string(64 * 1024, 'b'));

	// A file-size limit makes the write fail part-way.
	EXPECT_FALSE(Fenwix::Test::WithFileSizeLimit(4096, [&] { return aBig.Store(aPath); }));
	// The old bytes can only survive if the new image goes elsewhere first and takes the target's
	// name after the write has succeeded.
	EXPECT_EQ(ReadTextFile(aPath), anOldBytes);
	EXPECT_EQ(aFolder.Names(), std::vector<std::string>({"4.profile"}));
	CSerialization aRead;
	EXPECT_TRUE(aRead.Fetch(aPath));
	EXPECT_EQ(aRead.Read("PROFILE_NAME"), "Lestrade");
}

TEST(SerializeStoreTest, StoreDoesNotChangeTheStoreAndRoundTripsEveryEntry)
{
	TempFolder aFolder;
	std::string aPath = aFolder.File("5.profile");
	CSerialization aStore;
	// Fills mClue_0 to mClue_199 with 0 to 1393. Zero and, further down, false are stored as
	// entries like other values and must come back as such.
	for (int i = 0; i < 200; ++i)
		aStore.WriteI(CSerialization::IP("mClue", i), i * 7);
	aStore.Write("PROFILE_NAME", "Mrs Hudson");
	aStore.WriteB("mCheat", false);
	aStore.WriteF("fTime", 12.5f);
	// Copied before the save, so that a change made by Store itself would be seen.
	CSerialization::Storage aBefore = aStore.GSerializationStorage;
	ASSERT_TRUE(aStore.Store(aPath));
	EXPECT_EQ(aStore.GSerializationStorage, aBefore);
	CSerialization aRead(aPath);
	EXPECT_EQ(aRead.GSerializationStorage, aBefore);
}

// --- Typed access and indexed keys ---

TEST(SerializeAccessTest, AbsentOrNullKeyReadsEmpty)
{
	// The typed reads give 0 or false for an absent key, the same as for a stored zero. Code that
	// must notice a missing key has to use SavedStateReader or look in the storage.
	CSerialization aStore;
	EXPECT_EQ(aStore.Read("absent"), "");
	EXPECT_EQ(aStore.ReadI("absent"), 0);
	EXPECT_EQ(aStore.ReadF("absent"), 0.0f);
	EXPECT_FALSE(aStore.ReadB("absent"));
	EXPECT_EQ(aStore.Read(static_cast<const char*>(nullptr)), "");
	EXPECT_EQ(aStore.ReadI(static_cast<const char*>(nullptr)), 0);
	EXPECT_EQ(aStore.ReadF(static_cast<const char*>(nullptr)), 0.0f);
	EXPECT_FALSE(aStore.ReadB(static_cast<const char*>(nullptr)));
}

TEST(SerializeAccessTest, WriteWithANullPointerDoesNothing)
{
	// A null on either side cancels the whole write. Neither an empty key nor a key with an empty
	// value may appear in its place.
	CSerialization aStore;
	aStore.Write(static_cast<const char*>(nullptr), "1");
	aStore.Write("a", static_cast<const char*>(nullptr));
	aStore.Write(std::string("b"), static_cast<const char*>(nullptr));
	aStore.Write(static_cast<const char*>(nullptr), std::string("1"));
	aStore.WriteI(static_cast<const char*>(nullptr), 1);
	aStore.WriteF(static_cast<const char*>(nullptr), 1.0f);
	aStore.WriteB(static_cast<const char*>(nullptr), true);
	EXPECT_EQ(aStore.GSerializationStorage.size(), 0u);
}

TEST(SerializeAccessTest, IntegersAreDecimalText)
{
	CSerialization aStore;
	aStore.WriteI("n", -42);
	aStore.WriteI("max", 2147483647);
	// Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
	// an int constant.
	aStore.WriteI("min", -2147483647 - 1);
	EXPECT_EQ(aStore.Read("n"), "-42");
	EXPECT_EQ(aStore.ReadI("n"), -42);
	EXPECT_EQ(aStore.ReadI("max"), 2147483647);
	EXPECT_EQ(aStore.ReadI("min"), -2147483647 - 1);
	EXPECT_EQ(aStore.ReadF("n"), -42.0f);

	// Reading is lenient: leading blanks and a plus sign are accepted and parsing stops at the
	// "x", which gives 17. SavedStateReader refuses such text.
	aStore.Write("blanks", "  \t+17xyz");
	EXPECT_EQ(aStore.ReadI("blanks"), 17);
	aStore.Write("word", "abc");
	EXPECT_EQ(aStore.ReadI("word"), 0);
	// Numbers too large for an int are held at its limits and do not wrap round.
	aStore.Write("huge", "99999999999999999999");
	EXPECT_EQ(aStore.ReadI("huge"), 2147483647);
	aStore.Write("tiny", "-99999999999999999999");
	EXPECT_EQ(aStore.ReadI("tiny"), -2147483647 - 1);
}

TEST(SerializeAccessTest, FloatsAreTextWithThreeDecimals)
{
	CSerialization aStore;
	aStore.WriteF("f", 0.1f);
	EXPECT_EQ(aStore.Read("f"), "0.100");
	aStore.WriteF("g", 2.75f);
	EXPECT_EQ(aStore.Read("g"), "2.750");
	// The text "2.750" is parsed as an integer up to the point, so the result is cut to 2 and not
	// rounded to 3.
	EXPECT_EQ(aStore.ReadI("g"), 2);
	EXPECT_EQ(aStore.ReadF("g"), 2.75f);
	aStore.WriteF("neg", -1.5f);
	EXPECT_EQ(aStore.Read("neg"), "-1.500");
	// Needs 39 digits before the point, much longer than usual text, and must still read back as
	// exactly the same float.
	aStore.WriteF("big", 3.0e38f);
	EXPECT_EQ(aStore.ReadF("big"), 3.0e38f);
	// Fits a double but not a float, so the conversion ends in positive infinity.
	aStore.Write("beyond", "1e300");
	EXPECT_TRUE(std::isinf(aStore.ReadF("beyond")));
	EXPECT_GT(aStore.ReadF("beyond"), 0.0f);
}

TEST(SerializeAccessTest, BooleansAreOneAndZero)
{
	CSerialization aStore;
	aStore.WriteB("yes", true);
	aStore.WriteB("no", false);
	EXPECT_EQ(aStore.Read("yes"), "1");
	EXPECT_EQ(aStore.Read("no"), "0");
	EXPECT_TRUE(aStore.ReadB("yes"));
	EXPECT_FALSE(aStore.ReadB("no"));
	// The text is read as a number and counts as true when that is above zero: "2" is true, "-1"
	// is false, and "" and "true" hold no number and give false.
	aStore.Write("two", "2");
	aStore.Write("minus", "-1");
	aStore.Write("empty", "");
	aStore.Write("word", "true");
	EXPECT_TRUE(aStore.ReadB("two"));
	EXPECT_FALSE(aStore.ReadB("minus"));
	EXPECT_FALSE(aStore.ReadB("empty"));
	EXPECT_FALSE(aStore.ReadB("word"));
}

TEST(SerializeAccessTest, IndexedKeys)
{
	EXPECT_EQ(CSerialization::IP("mScreens.mName", 3), "mScreens.mName_3");
	EXPECT_EQ(CSerialization::IP2("mScreens.mClues", 3, 12), "mScreens.mClues_3_12");
	EXPECT_EQ(CSerialization::IP("m", -1), "m_-1");
	EXPECT_EQ(CSerialization::IP2("m", -2147483647 - 1, 2147483647), "m_-2147483648_2147483647");
	// A null name acts as an empty one and still yields a usable key.
	EXPECT_EQ(CSerialization::IP(nullptr, 1), "_1");

	// A built key of any length, and two built keys held at once.
	std::string aLongName(200, 'n');
	// Both results are kept and compared afterwards, so the second call must not overwrite the
	// first, and 200 characters must not be cut off.
	std::string aFirst = CSerialization::IP2(aLongName.c_str(), 1, 2);
	std::string aSecond = CSerialization::IP(aLongName.c_str(), 3);
	EXPECT_EQ(aFirst, aLongName + "_1_2");
	EXPECT_EQ(aSecond, aLongName + "_3");

	CSerialization aStore;
	aStore.WriteI(CSerialization::IP("mTipsShown", 4), 1);
	aStore.WriteB(CSerialization::IP2("mScreens.mClues", 3, 12), true);
	aStore.WriteF(CSerialization::IP("fTime", 0), 1.25f);
	aStore.Write(CSerialization::IP("mName", 1), "Irene");
	aStore.WriteI(aFirst, 9);
	EXPECT_EQ(aStore.ReadI("mTipsShown_4"), 1);
	EXPECT_TRUE(aStore.ReadB("mScreens.mClues_3_12"));
	EXPECT_EQ(aStore.ReadF(CSerialization::IP("fTime", 0)), 1.25f);
	EXPECT_EQ(aStore.Read(CSerialization::IP("mName", 1)), "Irene");
	EXPECT_EQ(aStore.ReadI(aFirst), 9);
	// Only the pair 3, 12 was written; the neighbouring index is another key and reads as absent.
	EXPECT_FALSE(aStore.ReadB(CSerialization::IP2("mScreens.mClues", 3, 13)));
}

TEST(SerializeAccessTest, ReadValueStaysValidAfterALaterWrite)
{
	CSerialization aStore;
	aStore.Write("mName", "Moriarty");
	// Holds its own text, so neither replacing the value nor clearing the whole map may change it.
	std::string aValue = aStore.Read("mName");
	aStore.Write("mName", "a much longer text that needs a new allocation to hold it");
	aStore.GSerializationStorage.clear();
	EXPECT_EQ(aValue, "Moriarty");
}

TEST(SerializeAccessTest, TextWrittenFromAStringEndsAtItsFirstZeroByte)
{
	CSerialization aStore;
	// The size 8 is given because a plain literal would already end at the zero byte, and the cut
	// under test would not be made by the store.
	aStore.Write(std::string("key\0tail", 8), std::string("val\0tail", 8));
	EXPECT_EQ(aStore.GSerializationStorage, Entries({{"key", "val"}}));
	// The key of a read is cut in the same way as the key of a write, so two keys that differ only
	// after the zero byte name the same entry.
	EXPECT_EQ(aStore.Read(std::string("key\0other", 9)), "val");
}
