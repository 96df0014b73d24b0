/*
 * Keeps a run's radio calls in memory and turns them into a WAV file and a file of JSON lines at
 * the end. Open claims both files, Record appends calls, and Write, which works once, does the
 * rest: it picks the calls heard, speaks them, places them in time, joins them into one track and
 * notes where each one landed. Inside Write, the lists of sounds, spoken texts, times and
 * placements run parallel to the list of heard calls, whose entries are indices into the recorded
 * ones.
 */
#include "sim/audio/RadioRecorder.h"

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "sim/audio/Phraseology.h"
#include "sim/audio/RadioSound.h"
#include "sim/audio/Speech.h"
#include "sim/audio/Voice.h"

namespace zsim::audio {

namespace {

using Json = nlohmann::ordered_json;

// Callers set errno to 0 before the call they report on, since a call that succeeds need not clear
// an older error.
std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

// To the microsecond: 1.23456789 becomes 1.234568.
double Rounded(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

// A missing name is written as null, so every cue line has the same keys.
Json OrNull(const std::optional<std::string>& s) {
    return s ? Json(*s) : Json(nullptr);
}

}  // namespace

// Owns the open WAV file (closed in Write or, unwritten, by the destructor) and the cue file.
struct RadioRecorder::Impl {
    RecorderOptions options;
    std::string cuePath;
    // Null once closed, which keeps the destructor from closing it again.
    SNDFILE* wav = nullptr;
    int rate = 0;  // the WAV's sample rate, the speech engine's
    std::ofstream cues;
    // In the order recorded; a call's index here also picks its noise.
    std::vector<RadioCall> calls;
    bool written = false;

    ~Impl() {
        if (wav)
            sf_close(wav);
    }
};

RadioRecorder::RadioRecorder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RadioRecorder::~RadioRecorder() = default;

std::unique_ptr<RadioRecorder> RadioRecorder::Open(const RecorderOptions& options,
                                                   std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->cuePath = CuePath(options.file);
    impl->rate = kSpeechRate;
    SF_INFO info{};
    info.samplerate = impl->rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    errno = 0;
    // Opening for writing empties a file already there. If the cue file then fails to open, Impl's
    // destructor closes this one.
    impl->wav = sf_open(options.file.c_str(), SFM_WRITE, &info);
    if (!impl->wav) {
        error = "cannot write " + options.file + ": " + Reason();
        return nullptr;
    }
    // No chunk that carries the time of writing: the same run gives the same bytes.
    sf_command(impl->wav, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    errno = 0;
    impl->cues.open(impl->cuePath, std::ios::out | std::ios::trunc);
    if (!impl->cues) {
        error = "cannot write " + impl->cuePath + ": " + Reason();
        return nullptr;
    }
    return std::unique_ptr<RadioRecorder>(new RadioRecorder(std::move(impl)));
}

void RadioRecorder::Record(const RadioCall& call) {
    impl_->calls.push_back(call);
}

bool RadioRecorder::Write(std::string& error) {
    Impl& m = *impl_;
    if (m.written) {
        error = "the radio audio was written already";
        return false;
    }
    // Set before the work starts, so a failed attempt counts as the one allowed.
    m.written = true;

    std::vector<size_t> heard;
    if (m.options.listen.empty()) {
        for (size_t i = 0; i < m.calls.size(); ++i)
            if (Spoken(m.calls[i]))
                heard.push_back(i);
    } else {
        heard = HeardBy(m.calls, m.options.listen);
    }

    std::vector<std::vector<std::int16_t>> sounds;
    std::vector<std::string> spoken;
    {
        // One engine speaks every call, and the block ends its life before the layout and the file
        // writing begin.
        Speech speech;
        // A sender says the same words the same way: each is spoken once ("Please turn heading
        // ..." comes again and again on an approach).
        std::map<std::pair<std::string, std::string>, std::vector<std::int16_t>> said;
        for (size_t i : heard) {
            const RadioCall& c = m.calls[i];
            const std::string from = c.from.value_or("");
            spoken.push_back(SpokenForm(c.text, from, c.to.value_or("")));
            // Inserts an empty voice only when this sender has not yet said these words; otherwise
            // the earlier voice is found and used again.
            auto [voice, fresh] = said.try_emplace({from, spoken.back()});
            if (fresh)
                voice->second = speech.Say(spoken.back(), VoiceFor(from));
            // The noise is laid on outside the cache, so repeated words still get noise of their
            // own. It is seeded with i, the place among all recorded calls, not among those heard,
            // so choosing a listener does not change a call's noise.
            sounds.push_back(OnTheAir(voice->second, m.rate, NoiseSeed(m.options.seed, i)));
        }
    }

    std::vector<double> times;
    std::vector<double> durations;
    for (size_t k = 0; k < heard.size(); ++k) {
        times.push_back(m.calls[heard[k]].t);
        durations.push_back(static_cast<double>(sounds[k].size()) / m.rate);
    }
    const std::vector<Placement> placed = PlaceOnTimeline(times, durations);

    // Whole samples: each sound starts at the sample its placement rounds to, after the last.
    std::vector<std::int16_t> track;
    for (size_t k = 0; k < heard.size(); ++k) {
        // At a rate of 1000, a start of 2.5004 s rounds to sample 2500; if the track already holds
        // 2501 samples, the sound starts at 2501. Without the maximum, the resize below would cut
        // off the end of the sound before.
        const size_t start =
            std::max(track.size(), static_cast<size_t>(std::llround(placed[k].start * m.rate)));
        track.resize(start, 0);
        // The cue is taken from the sample really used, not from the placement, so it matches the
        // audio exactly up to the rounding of the printed number.
        const double startSeconds = static_cast<double>(start) / m.rate;
        track.insert(track.end(), sounds[k].begin(), sounds[k].end());
        const RadioCall& c = m.calls[heard[k]];
        Json j;
        j["t"] = Rounded(c.t);
        j["start"] = Rounded(startSeconds);
        j["end"] = Rounded(static_cast<double>(track.size()) / m.rate);
        j["ch"] = c.channel;
        j["from"] = OrNull(c.from);
        j["to"] = OrNull(c.to);
        j["delivered"] = c.delivered;
        j["text"] = c.text;
        j["spoken"] = spoken[k];
        m.cues << j.dump() << '\n';
    }
    // A short silence after the last squelch tail, as the channel falls quiet.
    track.resize(track.size() + static_cast<size_t>(m.rate / 2), 0);

    const sf_count_t wrote =
        sf_write_short(m.wav, track.data(), static_cast<sf_count_t>(track.size()));
    // On this path the handle stays set: its error text is still needed, and the destructor closes
    // it.
    if (wrote != static_cast<sf_count_t>(track.size())) {
        error = "cannot write " + m.options.file + ": " + sf_strerror(m.wav);
        return false;
    }
    errno = 0;
    const int closed = sf_close(m.wav);
    // Cleared before the result is looked at, because the handle is gone even when closing reports
    // an error.
    m.wav = nullptr;
    if (closed != 0) {
        error = "cannot write " + m.options.file + ": " + Reason();
        return false;
    }
    errno = 0;
    m.cues.close();
    // A stream keeps its error state, so this one check covers every cue line written above as
    // well as the final flush.
    if (!m.cues) {
        error = "cannot write " + m.cuePath + ": " + Reason();
        return false;
    }
    return true;
}

}  // namespace zsim::audio
