// The home promotion once opened its clip with FFmpeg itself instead of the engine's video player.
#include <string>
#include <libavformat/avformat.h>
