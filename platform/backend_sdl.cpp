// The SDL2 window back-end (being written).
#include "platform/backends.h"

bool SdlOpenDisplay() {
    return false;
}
void SdlPresent() {}
int SdlPollKey(unsigned) {
    return -1;
}
int SdlReadKey() {
    return 27;
}
void SdlDelay(unsigned) {}
unsigned long SdlTicks() {
    return 0;
}
void SdlClose() {}
