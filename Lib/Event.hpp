// Lib/Event.hpp
//
// A small observer framework. An event keeps a list of handlers, newest first;
// firing it calls every handler with one argument, so handlers run in the
// reverse order of subscription. A subscriber registers one of its member
// functions and gets back a shared handle (SubscriptionData) with which it can
// unsubscribe. The event owns the handler structures, the handles own the
// subscription object; the two point at each other and whichever goes first
// clears the other's pointer. Dropping every handle does not unsubscribe.
#ifndef LIB_EVENT_HPP
#define LIB_EVENT_HPP

#include "Lib/Allocator.hpp"
#include "Lib/List.hpp"
#include "Lib/SmartPtr.hpp"

namespace Lib {

class SubscriptionObject;
typedef SmartPtr<SubscriptionObject> SubscriptionData;

class BaseEvent {
public:
  struct HandlerStruct {
    USE_ALLOCATOR(HandlerStruct);
    HandlerStruct() : sObj(nullptr) {}
    virtual ~HandlerStruct() {}
    /** The subscription object that refers to this handler, or null. */
    SubscriptionObject* sObj;
  };

  BaseEvent() : _handlers(nullptr) {}
  /** Unsubscribes every handler; the handles of the subscriptions become inert. */
  ~BaseEvent();

  BaseEvent(const BaseEvent&) = delete;
  BaseEvent& operator=(const BaseEvent&) = delete;

  /** Puts @b h first among the handlers; the handle is its only subscription. */
  SubscriptionData subscribe(HandlerStruct* h);
  /** Removes @b h from the handlers (if there) and deletes it. */
  void unsubscribe(HandlerStruct* h);

protected:
  typedef List<HandlerStruct*> HandlerList;
  HandlerList* _handlers;
};

class SubscriptionObject {
public:
  USE_ALLOCATOR(SubscriptionObject);

  SubscriptionObject(BaseEvent* event, BaseEvent::HandlerStruct* handler)
    : _event(event), _handler(handler) {}
  /** Detaches from a handler that is still subscribed; it stays subscribed. */
  ~SubscriptionObject();

  SubscriptionObject(const SubscriptionObject&) = delete;
  SubscriptionObject& operator=(const SubscriptionObject&) = delete;

  /** Ends the subscription; does nothing once it has ended. */
  void unsubscribe();
  bool belongsTo(const BaseEvent& event) const { return _event == &event; }

private:
  friend class BaseEvent;
  BaseEvent* _event;
  /** Null once the subscription has ended. */
  BaseEvent::HandlerStruct* _handler;
};

/**
 * An event whose handlers take one argument of type T. Handlers must not
 * subscribe to or unsubscribe from the event that is calling them.
 */
template<typename T>
class SingleParamEvent : public BaseEvent {
public:
  struct SpecificHandlerStruct : public HandlerStruct {
    virtual void fire(T t) = 0;
  };

  template<class C>
  struct MethodSpecificHandlerStruct : public SpecificHandlerStruct {
    typedef void (C::*MethodPtr)(T);
    MethodSpecificHandlerStruct(C* obj, MethodPtr method) : _obj(obj), _method(method) {}
    void fire(T t) override { (_obj->*_method)(t); }

    C* _obj;
    MethodPtr _method;
  };

  using BaseEvent::subscribe;

  template<class C>
  SubscriptionData subscribe(C* obj, void (C::*method)(T))
  {
    return BaseEvent::subscribe(new MethodSpecificHandlerStruct<C>(obj, method));
  }

  void fire(T t)
  {
    HandlerList* l = _handlers;
    while (l) {
      static_cast<SpecificHandlerStruct*>(l->head())->fire(t);
      l = l->tail();
    }
  }
};

} // namespace Lib

#endif // LIB_EVENT_HPP
