#pragma once

namespace engine {
class Text;
}

namespace windows {

// A money label that counts up to a rise instead of jumping to it: from what it shows to the new amount in
// COUNT_TIME seconds, fast at first and settling on the exact amount. A fall (a purchase) shows at once, and so
// does the first amount. Only the label counts: whatever holds the amount has it in full at once.
class MoneyCounter {
public:
    static constexpr float COUNT_TIME = 0.4f;

    engine::Text* label = nullptr;

    // Shows `amount` at once.
    void Show(double amount);
    // Counts up to `amount` when it is more than the label shows; shows it at once otherwise. A new rise while
    // counting counts on from where the label stands.
    void CountTo(double amount);
    // Advances the count by `seconds` (real time: a paused game still finishes its count).
    void Step(float seconds);

    double Shown() const { return shown; }
    double Target() const { return to; }
    bool IsCounting() const { return counting; }

private:
    void Write();

    double from = 0.0;
    double to = 0.0;
    double shown = 0.0;
    float elapsed = 0.0f;
    bool counting = false;
};

}  // namespace windows
