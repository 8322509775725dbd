#pragma once
#include <string>

#include "platform/object/behaviour.h"

// A frame-capture aid for making trailers: writes one screenshot a frame into `folder`, named by
// the frame count ("ScreenshotFolder/0042 shot.png"). No shipped scene places it.
class ExampleClass : public Behaviour {
public:
    // The file of frame `frame`: "{folder}/{frame, four digits at least} shot.png".
    static std::string ShotPath(const std::string& folder, long frame);

    std::string folder = "ScreenshotFolder";
    int frameRate = 25;  // frames per second the capture asks for

    // The rate asked for by the last capture started (0: none); the headless driver's frames are
    // fixed steps of their own, so it is only noted.
    static inline int captureFramerate = 0;

protected:
    void Start() override;
    void Update() override;

private:
    bool warned_ = false;
};
