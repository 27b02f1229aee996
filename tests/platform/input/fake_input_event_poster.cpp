#include "fake_input_event_poster.h"

namespace korvanta {

InputPostResult FakeInputEventPoster::record(const Posted& event)
{
    if (failure)
        return InputPostResult::failure(*failure);
    posted.push_back(event);
    return InputPostResult::success();
}

InputPostResult FakeInputEventPoster::postFunctionKey(KeyTransition transition)
{
    return record(functionKey(transition));
}

InputPostResult FakeInputEventPoster::postKey(std::uint16_t virtualKeyCode, KeyTransition transition,
                                              std::uint64_t flags)
{
    return record(key(virtualKeyCode, transition, flags));
}

InputPostResult FakeInputEventPoster::postMiddleButton(KeyTransition transition)
{
    return record(middleButton(transition));
}

InputPostResult FakeInputEventPoster::postVolumeKey(VolumeKey key, KeyTransition transition)
{
    return record(volume(key, transition));
}

} // namespace korvanta
