// Lib/Event.cpp
//
// Subscribing, unsubscribing from either side, and the teardown of events and
// subscription objects.
#include "Lib/Event.hpp"

namespace Lib {

BaseEvent::~BaseEvent()
{
  while (_handlers) {
    unsubscribe(_handlers->head());
  }
}

SubscriptionData BaseEvent::subscribe(HandlerStruct* h)
{
  _handlers = HandlerList::push(h, _handlers);
  SubscriptionObject* sObj = new SubscriptionObject(this, h);
  h->sObj = sObj;
  return SubscriptionData(sObj);
}

void BaseEvent::unsubscribe(HandlerStruct* h)
{
  HandlerList::remove(h, _handlers);
  if (h->sObj) {
    h->sObj->_handler = nullptr;
  }
  delete h;
}

SubscriptionObject::~SubscriptionObject()
{
  if (_handler) {
    _handler->sObj = nullptr;
  }
}

void SubscriptionObject::unsubscribe()
{
  if (_handler) {
    _event->unsubscribe(_handler);
  }
}

} // namespace Lib
