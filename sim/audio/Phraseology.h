// The spoken form of a radio transmission: what a pilot hears, built from the text the radios
// received and the names of its sender and addressee. The transcript and the displays keep the
// text exactly as sent; only the voice uses this form.
//
// Rules, word by word:
//   - station names as said on the radio: "Alpha_TWR" is "Alpha Tower", "Alpha_GND" "Alpha
//     Ground", "Earth_PLN" "Earth Control";
//   - call signs (the sender or addressee when it is a vessel, and any word of capitals and
//     digits with at least one digit) spelled in the phonetic alphabet, digits one by one, nine
//     as "niner": "GL-01" is "Golf Lima zero one";
//   - frequencies digit by digit with "decimal": "118.05" is "one one eight decimal zero five";
//   - in a sentence about a heading, whole numbers as three digits: "heading 90" is "heading
//     zero niner zero";
//   - in a sentence about a distance, the unit letters of the distance format as words: "63K" is
//     "63 kilometres", "2M" "2 megametres", a bare number metres;
//   - "m/s" as "metres per second", the " - " after a station's name as a pause, and the
//     underscores that join the words of a name as spaces.
#pragma once

#include <string>
#include <string_view>

namespace zsim::audio {

std::string SpokenForm(std::string_view text, std::string_view from = {}, std::string_view to = {});

// What kind of speaker a name belongs to: the suffix of a traffic controller's name, or a pilot.
enum class Speaker { Planet, Tower, Ground, Pilot };
Speaker SpeakerOf(std::string_view name);

// "Alpha_TWR" -> "Alpha Tower", "Earth_PLN" -> "Earth Control"; any other name as it is.
std::string SpokenStation(std::string_view name);

// "GL-01" -> "Golf Lima zero one".
std::string SpokenCallSign(std::string_view callSign);

}  // namespace zsim::audio
