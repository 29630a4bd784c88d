#pragma once

// Something that is told when a publisher has news of type T.
template <typename T>
class EventsSubscriber {
 public:
  virtual ~EventsSubscriber() = default;
  virtual void onEvent(T data) = 0;
};
