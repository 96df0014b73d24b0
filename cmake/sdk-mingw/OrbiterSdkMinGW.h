// Included ahead of every file when the modules are compiled against the official SDK with MinGW
// (cmake/OrbiterSdk.cmake): what g++ cannot take from headers written for Visual Studio.
//
// MFDAPI.h names the host's class Instrument_User only in a friend declaration before using it
// as a member's type; Visual Studio takes the friend declaration as declaring the class, g++ does
// not.
#pragma once

class Instrument_User;
