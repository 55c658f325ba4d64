/*
 * Encodes two kinds of small test clip through FFmpeg: a generated moving picture in MP4, and
 * silence in Matroska. Both writers set up the codec in an Encoding, let Start open the encoder
 * and the file, pass their frames to Encode, then flush with a null frame and write the trailer.
 * That order matters, since the header needs the opened codec's parameters and the trailer must
 * follow the last packet.
 */
#include "support/VideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include <memory>

namespace hunt::test {
namespace {

// Owns all FFmpeg objects of one clip, so a writer can return at any step. Members not yet created
// are null, which the free functions accept. The file is closed before the context that holds its
// pb is freed.
struct Encoding {
  AVFormatContext* out = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  ~Encoding() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (out && out->pb) avio_closep(&out->pb);
    avformat_free_context(out);
  }
};

// Sends `frame` (null: the end) and writes every packet the encoder gives back [false on a fault].
bool Encode(Encoding& e, AVStream* stream, const AVFrame* frame) {
  if (avcodec_send_frame(e.codec, frame) < 0) return false;
  for (;;) {
    const int r = avcodec_receive_packet(e.codec, e.packet);
    // EAGAIN means the encoder wants another frame before it gives more, and EOF that it is
    // drained after the null frame; both are normal ends here.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    if (e.packet->duration <= 0) e.packet->duration = 1;  // one frame; else the file's last frame has no length
    // The muxer may choose another stream time base while writing the header, so packet times are
    // converted from the codec's.
    av_packet_rescale_ts(e.packet, e.codec->time_base, stream->time_base);
    e.packet->stream_index = stream->index;
    if (av_interleaved_write_frame(e.out, e.packet) < 0) return false;
  }
}

// Opens the file and writes the header of `e.out`, whose one stream `stream` `e.codec` encodes.
bool Start(Encoding& e, AVStream* stream, const std::string& file) {
  // Such formats keep the codec's setup data in the file header and not in the packets; the flag
  // only works when set before avcodec_open2.
  if (e.out->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.codec, e.codec->codec, nullptr) < 0) return false;
  stream->time_base = e.codec->time_base;
  if (avcodec_parameters_from_context(stream->codecpar, e.codec) < 0) return false;
  if (avio_open(&e.out->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  return e.frame && e.packet && avformat_write_header(e.out, nullptr) >= 0;
}

}  // namespace

bool WriteSoundOnlyClip(const std::filesystem::path& path, std::string& error) {
  Encoding e;
  const std::string file = path.string();
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  if (!encoder || avformat_alloc_output_context2(&e.out, nullptr, "matroska", file.c_str()) < 0) {
    error = "no PCM encoder or Matroska muxer";
    return false;
  }
  AVStream* stream = avformat_new_stream(e.out, nullptr);
  e.codec = avcodec_alloc_context3(encoder);
  if (!stream || !e.codec) return false;
  constexpr int kRate = 8000;
  e.codec->sample_fmt = AV_SAMPLE_FMT_S16;
  e.codec->sample_rate = kRate;
  av_channel_layout_default(&e.codec->ch_layout, 1);
  e.codec->time_base = AVRational{1, kRate};
  if (!Start(e, stream, file)) {
    error = "the sound stream did not start (" + file + ")";
    return false;
  }
  e.frame->format = e.codec->sample_fmt;
  e.frame->sample_rate = kRate;
  // 8000 / 10 = 800 samples, the tenth of a second, all in one frame.
  e.frame->nb_samples = kRate / 10;
  av_channel_layout_copy(&e.frame->ch_layout, &e.codec->ch_layout);
  if (av_frame_get_buffer(e.frame, 0) < 0 || av_samples_set_silence(e.frame->data, 0, e.frame->nb_samples, 1,
                                                                    e.codec->sample_fmt) < 0) {
    return false;
  }
  e.frame->pts = 0;
  if (!Encode(e, stream, e.frame) || !Encode(e, stream, nullptr) || av_write_trailer(e.out) < 0) {
    error = "the sound was not written (" + file + ")";
    return false;
  }
  return true;
}

bool WriteVideoClip(const std::filesystem::path& path, const VideoClipFormat& format, std::string& error) {
  Encoding e;
  const std::string file = path.string();
  auto fail = [&](const char* what) {
    error = std::string(what) + " (" + file + ")";
    return false;
  };
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!encoder) return fail("no MPEG-4 encoder in this libavcodec");
  if (avformat_alloc_output_context2(&e.out, nullptr, "mp4", file.c_str()) < 0) return fail("no mp4 muxer");
  AVStream* stream = avformat_new_stream(e.out, nullptr);
  e.codec = avcodec_alloc_context3(encoder);
  if (!stream || !e.codec) return fail("out of memory");
  e.codec->width = format.width;
  e.codec->height = format.height;
  e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  e.codec->time_base = AVRational{1, format.fps};
  e.codec->framerate = AVRational{format.fps, 1};
  // At most one second of frames between key frames: 12 at 12 fps.
  e.codec->gop_size = format.fps;
  // Without B-frames, packets leave the encoder in display order.
  e.codec->max_b_frames = 0;
  e.codec->bit_rate = 8 * format.width * format.height;
  if (!Start(e, stream, file)) return fail("the video stream did not start");
  e.frame->format = e.codec->pix_fmt;
  e.frame->width = format.width;
  e.frame->height = format.height;
  if (av_frame_get_buffer(e.frame, 0) < 0) return fail("no frame buffer");
  for (int i = 0; i < format.frames; ++i) {
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before it is painted over.
    if (av_frame_make_writable(e.frame) < 0) return fail("the frame is not writable");
    for (int y = 0; y < format.height; ++y) {
      for (int x = 0; x < format.width; ++x) {
        // The cast wraps at 256: x = 63, y = 35, i = 11 gives 189 + 70 + 209 = 468, stored as 212.
        // Rows are addressed by linesize, which can exceed the width through padding.
        e.frame->data[0][y * e.frame->linesize[0] + x] = static_cast<std::uint8_t>(x * 3 + y * 2 + i * 19);
      }
    }
    // YUV420P holds the two colour planes at half the width and half the height.
    for (int y = 0; y < format.height / 2; ++y) {
      for (int x = 0; x < format.width / 2; ++x) {
        e.frame->data[1][y * e.frame->linesize[1] + x] = static_cast<std::uint8_t>(128 + y + i * 7);
        e.frame->data[2][y * e.frame->linesize[2] + x] = static_cast<std::uint8_t>(64 + x + i * 11);
      }
    }
    // Counted in units of 1/fps, so at 12 fps frame 6 is shown at 0.5 s.
    e.frame->pts = i;
    if (!Encode(e, stream, e.frame)) return fail("a frame was not encoded");
  }
  if (!Encode(e, stream, nullptr)) return fail("the encoder was not flushed");
  if (av_write_trailer(e.out) < 0) return fail("no trailer written");
  return true;
}

}  // namespace hunt::test
