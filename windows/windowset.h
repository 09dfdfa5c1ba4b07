#pragma once

#include <memory>

namespace veltary {

class TForma;
class TForm2;
class TForm3;
class TForm4;

// The program's four windows, created in order (the main window first, so its set-up runs
// before the others exist) and published in each unit's window variable.
class WindowSet {
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    TForma& forma() { return *forma_; }
    TForm2& form2() { return *form2_; }
    TForm3& form3() { return *form3_; }
    TForm4& form4() { return *form4_; }

private:
    std::unique_ptr<TForma> forma_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
};

}  // namespace veltary
