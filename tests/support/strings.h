// String helpers of the test suites: blanks trimmed from a text read off
// the screen, a key repeated in a key script.
#pragma once

#include <string>

// s without its leading and trailing blanks.
inline std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last + 1 - first);
}

// s without its trailing blanks only: what a screen row shows of a text
// whose leading blanks are part of it (the printer names).
inline std::string TrimmedRight(const std::string& s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// key n times, each followed by a blank, as a key script.
inline std::string Repeated(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key + " ";
    return s;
}
