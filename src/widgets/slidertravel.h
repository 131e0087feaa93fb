#pragma once

class QSlider;

// How far a slider's handle can move along its groove, and the handle's length along
// it, as the slider's style (its style sheet) lays them out at the slider's present
// size, and what the slider is longer than its groove.
struct SliderTravel
{
    int travel = 0;
    int handle = 0;
    int outside = 0;

    static SliderTravel of(QSlider *slider);
};
