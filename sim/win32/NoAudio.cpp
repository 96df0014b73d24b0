// The radio audio needs flite, Rubber Band, pocketsphinx and libsndfile, which MinGW does not
// have here: --audio is refused before the run starts.
#include "sim/audio/RadioRecorder.h"

namespace zsim::audio {

struct RadioRecorder::Impl {};

RadioRecorder::RadioRecorder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RadioRecorder::~RadioRecorder() = default;

std::unique_ptr<RadioRecorder> RadioRecorder::Open(const RecorderOptions&, std::string& error) {
    error = "--audio is not available in the Windows build";
    return nullptr;
}

void RadioRecorder::Record(const RadioCall&) {}

bool RadioRecorder::Write(std::string& error) {
    error = "--audio is not available in the Windows build";
    return false;
}

}  // namespace zsim::audio
