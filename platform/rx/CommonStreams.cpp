// The streams of the value types most of the program uses, instantiated here once: every other
// source refers to these instead of compiling the delivery loops, subscriptions and sources again.
#include "rx/ListSubscription.h"
#include "rx/ObserverList.h"
#include "rx/ReactiveProperty.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace Rx {

template class ObserverList<Unit>;
template class ObserverList<int>;
template class ObserverList<bool>;
template class ObserverList<float>;

template class ListSubscription<Unit>;
template class ListSubscription<int>;
template class ListSubscription<bool>;
template class ListSubscription<float>;

template class Subject<Unit>;
template class Subject<int>;
template class Subject<bool>;

template class ReactiveProperty<int>;
template class ReactiveProperty<bool>;
template class ReactiveProperty<float>;

} // namespace Rx
