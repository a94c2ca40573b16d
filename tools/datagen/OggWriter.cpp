/*
 * Compresses 16-bit mono samples into an Ogg Vorbis stream held in memory, then writes it to disk
 * in one go. Samples pass through the Vorbis analysis state as blocks, come out as packets, are
 * gathered into Ogg pages and end up as bytes in one string. The three header packets have to go
 * in before any audio, and an end mark after the last sample releases what the encoder still
 * holds. An encoder therefore serves for one stream.
 */
#include "OggWriter.h"

#include "Output.h"

#include <algorithm>
#include <string>
#include <vorbis/vorbisenc.h>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int STREAM_SERIAL = 0x51554C4C;
const float VORBIS_QUALITY = 0.1f;
const int CHUNK = 1024;

// Encodes into memory; the file is written once the stream is whole.
class OggEncoder
{
public:
	explicit OggEncoder(int theSampleRate);
	~OggEncoder();
	// The library structures own heap memory that the destructor frees, so a copy would free it
	// twice.
	OggEncoder(const OggEncoder&) = delete;
	OggEncoder& operator=(const OggEncoder&) = delete;

	bool IsReady() const { return mReady; }
	const std::string& Encode(const std::vector<int16_t>& theSamples);

private:
	void WriteHeaders();
	void Submit(const int16_t* theSamples, int theCount);
	void DrainPackets();
	void WritePage(const ogg_page& thePage);

	// True once the settings are accepted; mDsp and mBlock are initialised only then, and the
	// destructor clears them under the same condition.
	bool mReady;
	std::string mBytes;
	vorbis_info mInfo;
	vorbis_comment mComment;
	vorbis_dsp_state mDsp;
	vorbis_block mBlock;
	ogg_stream_state mStream;
};

OggEncoder::OggEncoder(int theSampleRate)
{
	vorbis_info_init(&mInfo);
	mReady = vorbis_encode_init_vbr(&mInfo, 1, theSampleRate, VORBIS_QUALITY) == 0;
	vorbis_comment_init(&mComment);
	if (mReady)
	{
		vorbis_analysis_init(&mDsp, &mInfo);
		vorbis_block_init(&mDsp, &mBlock);
	}
	ogg_stream_init(&mStream, STREAM_SERIAL);
}

OggEncoder::~OggEncoder()
{
	ogg_stream_clear(&mStream);
	if (mReady)
	{
		vorbis_block_clear(&mBlock);
		vorbis_dsp_clear(&mDsp);
	}
	vorbis_comment_clear(&mComment);
	vorbis_info_clear(&mInfo);
}

const std::string& OggEncoder::Encode(const std::vector<int16_t>& theSamples)
{
	WriteHeaders();
	// 2500 samples go in as 1024, 1024 and 452.
	for (size_t aStart = 0; aStart < theSamples.size(); aStart += CHUNK)
		Submit(&theSamples[aStart], static_cast<int>(std::min<size_t>(CHUNK, theSamples.size() - aStart)));
	// A count of zero tells Vorbis that the input has ended; the drain after it fetches the last
	// blocks, whose final packet carries the end-of-stream flag.
	vorbis_analysis_wrote(&mDsp, 0);
	DrainPackets();
	return mBytes;
}

void OggEncoder::WriteHeaders()
{
	ogg_packet aHeader, aCommentHeader, aCodeHeader;
	vorbis_analysis_headerout(&mDsp, &mComment, &aHeader, &aCommentHeader, &aCodeHeader);
	ogg_stream_packetin(&mStream, &aHeader);
	ogg_stream_packetin(&mStream, &aCommentHeader);
	ogg_stream_packetin(&mStream, &aCodeHeader);
	ogg_page aPage;
	// Flushing forces out pages that are not yet full, so that the audio starts on a fresh page,
	// as the Vorbis mapping for Ogg requires.
	while (ogg_stream_flush(&mStream, &aPage) != 0)
		WritePage(aPage);
}

void OggEncoder::Submit(const int16_t* theSamples, int theCount)
{
	float** aBuffer = vorbis_analysis_buffer(&mDsp, theCount);
	// Vorbis takes floats from -1 to 1: -32768 becomes -1.0 and 16384 becomes 0.5. Channel 0 is
	// the only one.
	for (int i = 0; i < theCount; ++i)
		aBuffer[0][i] = theSamples[i] / 32768.0f;
	vorbis_analysis_wrote(&mDsp, theCount);
	DrainPackets();
}

void OggEncoder::DrainPackets()
{
	while (vorbis_analysis_blockout(&mDsp, &mBlock) == 1)
	{
		// No packet is asked for here, because the bitrate manager takes the block and hands out
		// the packets.
		vorbis_analysis(&mBlock, nullptr);
		vorbis_bitrate_addblock(&mBlock);
		ogg_packet aPacket;
		while (vorbis_bitrate_flushpacket(&mDsp, &aPacket) == 1)
		{
			ogg_stream_packetin(&mStream, &aPacket);
			ogg_page aPage;
			while (ogg_stream_pageout(&mStream, &aPage) != 0)
				WritePage(aPage);
		}
	}
	ogg_page aPage;
	if (ogg_stream_eos(&mStream) != 0)
		while (ogg_stream_flush(&mStream, &aPage) != 0)
			WritePage(aPage);
}

// The page points into the stream's own buffers, which later stream calls reuse, so its bytes are
// copied at once.
void OggEncoder::WritePage(const ogg_page& thePage)
{
	mBytes.append(reinterpret_cast<const char*>(thePage.header), static_cast<size_t>(thePage.header_len));
	mBytes.append(reinterpret_cast<const char*>(thePage.body), static_cast<size_t>(thePage.body_len));
}
} // namespace

bool WriteOgg(const std::string& thePath, const std::vector<int16_t>& theSamples, int theSampleRate)
{
	OggEncoder anEncoder(theSampleRate);
	if (!anEncoder.IsReady())
		return Fail("the Vorbis encoder refuses the settings for " + thePath);
	const std::string& aBytes = anEncoder.Encode(theSamples);
	return WriteFileBytes(thePath, aBytes.data(), aBytes.size());
}

} // namespace DataGen
} // namespace Fenwix
