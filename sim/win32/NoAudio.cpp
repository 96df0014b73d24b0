// The radio audio needs flite, Rubber Band, pocketsphinx and libsndfile, which MinGW does not
// have here: --audio, and a scenario's spoken requests, are refused before the run starts.
#include "sim/audio/PilotRequests.h"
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

namespace {
constexpr const char* kNoRequests = "spoken requests are not available in the Windows build";
}

struct RequestListener::Impl {};

std::vector<std::string> StationsOf(const std::vector<std::string>&,
                                    const std::vector<std::string>&) {
    return {};
}

std::unique_ptr<RequestListener> RequestListener::Open(std::string& error) {
    error = kNoRequests;
    return nullptr;
}

RequestListener::~RequestListener() = default;

Understood RequestListener::Answer(const PilotSituation&, const std::vector<std::int16_t>&, int) {
    Understood u;
    u.why = kNoRequests;
    return u;
}

bool ReadSound(const std::string&, std::vector<std::int16_t>&, int&, std::string& error) {
    error = kNoRequests;
    return false;
}

}  // namespace zsim::audio
