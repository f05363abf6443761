// The desktop's speech service, as screen readers use it: speech-dispatcher
// through its client library (Debian's libspeechd), loaded with dlopen when
// speech is first asked for, so that the program runs without it. The
// screen's text channel (ui/screen_text) is the only caller; tests put a
// double of the interface in its place.
#pragma once

#include <string>

struct SpeechInterface {
    // Connects; false with the reason in why when the library or the
    // service cannot be reached.
    bool (*Open)(std::string& why);
    // Queues one line of text to be said after the lines before it.
    void (*Say)(const std::string& text);
    // Stops what is being said and drops what is queued.
    void (*Cancel)();
    void (*Close)();
};

// speech-dispatcher's own interface (speech.cpp). Its Open refuses in a
// headless run, which only writes the transcript.
const SpeechInterface& SpeechDispatcher();

// The interface the program speaks through: speech-dispatcher unless a test
// installed another (nullptr puts speech-dispatcher back).
const SpeechInterface& Speech();
void SetSpeechInterface(const SpeechInterface* speech);
