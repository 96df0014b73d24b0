// The spoken form of a radio transmission: what a pilot hears, built from the text the radios
// received and the names of its sender and addressee. The transcript and the displays keep the
// text exactly as sent; only the voice uses this form.
//
// Every number is said in words, so the spoken form is exactly what is heard. Rules, word by
// word:
//   - station names as said on the radio: "Alpha_TWR" is "Alpha Tower", "Alpha_GND" "Alpha
//     Ground", "Earth_PLN" "Earth Control";
//   - call signs (the sender or addressee when it is a vessel, and any word of capitals and
//     digits with at least one digit that is no distance) spelled in the phonetic alphabet,
//     digits one by one as the radio says them (three, four, five and nine as "tree", "fower",
//     "fife" and "niner"): "GL-01" is "Golf Lima zero one" (the letters A, J and X as
//     "Alpha", "Juliet" and "X-ray", which the speech engine says right);
//   - numbers digit by digit, whole hundreds and thousands as such ("two zero", "fife
//     hundred", "one thousand fife hundred"), a negative one after "minus";
//   - frequencies and other decimals digit by digit with "decimal": "118.05" is "one one eight
//     decimal zero fife";
//   - a number followed by K or M, wherever it stands, is a distance in kilometres or
//     megametres ("63K" is "six tree kilometres"); in a sentence about a distance G and T are
//     giga- and terametres too and a bare number is metres;
//   - in a sentence about a heading, whole numbers are a compass heading of three digits, from
//     001 to 360: "heading 90" is "heading zero niner zero", -45 is "tree one fife", 0 (and
//     -0) "tree six zero";
//   - "m/s" as "metres per second", the " - " after a station's name as a pause, the
//     underscores that join the words of a name as spaces, and the two misspelt words of the
//     controllers' texts ("Plase", "assitance") as they are meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zsim::audio {

std::string SpokenForm(std::string_view text, std::string_view from = {}, std::string_view to = {});

// What kind of speaker a name belongs to: the suffix of a traffic controller's name, or a pilot.
enum class Speaker { Planet, Tower, Ground, Pilot };
Speaker SpeakerOf(std::string_view name);

// "Alpha_TWR" -> "Alpha Tower", "Earth_PLN" -> "Earth Control"; any other name as it is.
std::string SpokenStation(std::string_view name);

// "GL-01" -> "Golf Lima zero one".
std::string SpokenCallSign(std::string_view callSign);

// "-63" -> "minus six tree", "500" -> "fife hundred"; empty for anything but an integer.
std::string SpokenNumber(std::string_view number);

// The words the radio's texts are made of besides names: the phonetic alphabet, the digits and
// number words, the station kinds, the units and the procedure words of controllers and pilots.
// What a recogniser listens for when it listens to the radio.
const std::vector<std::string>& RadioVocabulary();

}  // namespace zsim::audio
