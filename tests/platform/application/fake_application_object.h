#pragma once

#include "platform/application/application_object.h"

#include <QWidget>

#include <vector>

namespace korvanta {

// An application object whose window manager grants activation only from a
// chosen attempt on, and that records what the controller asked of it.
class FakeApplicationObject final : public ApplicationObject {
public:
    ActivationPolicy activationPolicy() const override { return policy; }
    void setActivationPolicy(ActivationPolicy value) override
    {
        policy = value;
        policies.push_back(value);
    }
    void activate(QWidget& window) override
    {
        ++activations;
        window.show();
        if (activations >= grantedFromAttempt)
            active = &window;
    }
    bool isActive(const QWidget& window) const override { return active == &window && window.isVisible(); }
    void terminate() override { ++terminations; }

    ActivationPolicy policy = ActivationPolicy::accessory;
    std::vector<ActivationPolicy> policies;
    int activations = 0;
    int grantedFromAttempt = 1;
    const QWidget* active = nullptr;
    int terminations = 0;
};

} // namespace korvanta
