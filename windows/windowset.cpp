#include "windowset.h"

#include "Unit1.h"
#include "accessible.h"
#include "autor.h"
#include "help.h"
#include "itogi.h"

namespace veltary {

WindowSet::WindowSet() {
    installAccessibility();
    forma_ = std::make_unique<TForma>();
    Forma = forma_.get();
    form2_ = std::make_unique<TForm2>();
    Form2 = form2_.get();
    form3_ = std::make_unique<TForm3>();
    Form3 = form3_.get();
    form4_ = std::make_unique<TForm4>();
    Form4 = form4_.get();

    // Transient, not Qt, parents: the window manager keeps them above the main window (xcb
    // tells it so only for dialog kinds), and disabling the main window leaves them enabled.
    form2_->setTransientFor(forma_.get());
    form3_->setTransientFor(forma_.get());
    form4_->setTransientFor(forma_.get());
}

WindowSet::~WindowSet() {
    // Only this set's windows are forgotten; a newer set keeps its own.
    const auto forget = [](auto*& published, const auto& own) {
        if (published == own.get())
            published = nullptr;
    };
    forget(Form4, form4_);
    forget(Form3, form3_);
    forget(Form2, form2_);
    forget(Forma, forma_);
}

}  // namespace veltary
