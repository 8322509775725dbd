#pragma once
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Image;

// The level number as two digit sprites; a one-digit level shows a leading zero (05).
class StageNumber : public Behaviour {
public:
    static inline Ref<StageNumber> Instance;

    void SetNumber(int number);  // 0..99

    std::vector<std::string> numbers;  // entry k: the sprite of digit k
    Ref<Image> numberOne;              // tens digit
    Ref<Image> numberTwo;              // units digit
    bool IsTest = false;
    int TestNumber = 69;

protected:
    void Awake() override;
    void OnDestroy() override;
};
