/*
 * Turns one radio call into the bytes of a WAV file without touching the disk. The text becomes
 * its spoken form, then speech in the sender's voice, then the sound of the radio, and libsndfile
 * writes the result through callbacks into a growing string. The callbacks share one buffer and
 * one position, so each file needs a MemoryFile of its own that outlives its handle. A step that
 * fails or gives no sound ends in an empty string.
 */
#include "sim/audio/RadioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "sim/audio/Phraseology.h"
#include "sim/audio/RadioSound.h"
#include "sim/audio/Speech.h"
#include "sim/audio/Voice.h"

namespace zsim::audio {

namespace {

// A WAV written by libsndfile into a string (its virtual I/O): the header stays libsndfile's.
struct MemoryFile {
    std::string bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR   ? f->at
                      : whence == SEEK_END ? static_cast<sf_count_t>(f->bytes.size())
                                           : 0;
    // A position past the end is allowed: Write fills the gap with zeros and Read gives nothing
    // there.
    f->at = std::max<sf_count_t>(0, base + offset);
    return f->at;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    // With 44 bytes, position 40 and a count of 10 this gives 4; at position 50 the difference is
    // -6 and gives 0.
    const sf_count_t n = std::clamp<sf_count_t>(size - f->at, 0, count);
    if (n > 0)
        std::memcpy(ptr, f->bytes.data() + f->at, static_cast<size_t>(n));
    f->at += n;
    return n;
}

sf_count_t Write(const void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const size_t end = static_cast<size_t>(f->at + count);
    // Grows but never shrinks, so going back to rewrite the header leaves the sound after it in
    // place.
    if (f->bytes.size() < end)
        f->bytes.resize(end, '\0');
    std::memcpy(f->bytes.data() + f->at, ptr, static_cast<size_t>(count));
    f->at += count;
    return count;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->at;
}

std::string Wav(const std::vector<std::int16_t>& samples, int rate) {
    SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
    MemoryFile file;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* wav = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!wav)
        return {};
    sf_command(wav, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const auto count = static_cast<sf_count_t>(samples.size());
    const bool wrote = sf_write_short(wav, samples.data(), count) == count;
    // The close comes first in the condition, so the handle is released after a short write too.
    // It also completes the header, so the bytes are whole only from here on.
    if (sf_close(wav) != 0 || !wrote)
        return {};
    return std::move(file.bytes);
}

}  // namespace

std::string RadioClipWav(const RadioCall& call, std::uint64_t seed) {
    if (!Spoken(call))
        return {};
    const std::string from = call.from.value_or("");
    const std::string spoken = SpokenForm(call.text, from, call.to.value_or(""));
    std::vector<std::int16_t> voice;
    {
        Speech speech;  // holds the engine's lock until the voice is made
        voice = speech.Say(spoken, VoiceFor(from));
    }
    if (voice.empty())
        return {};
    return Wav(OnTheAir(voice, kSpeechRate, seed), kSpeechRate);
}

}  // namespace zsim::audio
