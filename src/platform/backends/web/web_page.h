#pragma once
#include <cstdint>

// What the page (sidestrike_web.js) does for the game: the canvas, its events, audio, the stored
// save folder, fetch and text. Each call returns at once; answers come back through the functions
// the game exports (web_exports.cpp).
extern "C" {
void sidestrike_page_start();                        // listens to the canvas, keys and page visibility
void sidestrike_page_size(int* width, int* height);  // the canvas in pixels
int sidestrike_page_present(const std::uint32_t* rgba, int width, int height);  // 0: size changed meanwhile
void sidestrike_page_frame_work(double startMs, double endMs);                  // the frame's own work, as a measure
void sidestrike_page_loaded();                                                  // the first frame is on the canvas
void sidestrike_page_closed();                                                  // the game has quit
char* sidestrike_page_query();                                                  // the address's query, malloc'd
// White text coverage, one byte a pixel, malloc'd; nullptr when nothing could be drawn.
std::uint8_t* sidestrike_page_text(const char* utf8, int pixels, int* width, int* height);
void sidestrike_page_store_mount(const char* folder);  // then sidestrike_web_store_ready
void sidestrike_page_store_flush();
// `headers` is "Name: value" lines; `body` (of `bodyLength` bytes) goes with any method but GET.
void sidestrike_page_fetch(int id, const char* url, const char* method, const char* headers, const char* body,
                           int bodyLength, int timeoutMs, int maxBytes);  // then sidestrike_web_fetched
int sidestrike_page_open_url(const char* url);
// Offers a PNG to the browser's share sheet (navigator.share); 0 where the browser has none.
int sidestrike_page_share(const std::uint8_t* png, int size, const char* name, const char* message);
int sidestrike_page_audio_start(int sampleRate);  // 0: no audio at that rate
void sidestrike_page_audio_pause(int paused);
void sidestrike_page_vibrate(int milliseconds);  // where the browser offers it
void sidestrike_page_save_download();            // the store as a file in the browser's downloads
void sidestrike_page_save_pick();                // the file picker; a refused file: sidestrike_web_save_refused
void sidestrike_page_scene(const char* name);    // a scene has opened (the page's own menu follows it)
}
