/*
 * Runs components' delayed calls and coroutines. The coroutine functions at the top keep each
 * task's leaf on the innermost suspended Routine and record in the task what it waits for;
 * StartCoroutine and ResumeDue then continue that leaf through Resume. Calls and tasks may cancel,
 * stop or add others while they run, so entries are first marked and erased later, by
 * RunDueInvokes for calls and by Compact for tasks. A wait lasts at least until the next frame.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hunt {

// ---------------------------------------------------------------- coroutine plumbing

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A nested routine that ends hands control straight to its parent, which becomes the leaf again.
  // The root has no parent, so it marks the task finished and returns to whoever resumed it.
  if (p.continuation) {
    if (p.task) p.task->leaf = p.continuation;
    return p.continuation;
  }
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

// Logs and swallows the exception, so the routine then ends as if it had returned, and a parent
// awaiting it goes on. Rethrowing is how the message is read.
void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("Coroutine '{}' stopped by an exception: {}", task ? task->name : std::string("?"), what);
}

// With A awaiting B awaiting C, all three share one task and its leaf is C; returning child starts
// it at once, without nesting another resume call.
std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  CoroutineTask* task = parent.promise().task;
  child.promise().task = task;
  child.promise().continuation = parent;
  if (task) task->leaf = child;
  return child;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  CoroutineTask* task = h.promise().task;
  if (!task) return;
  // WaitOver needs a later frame than this one, so even a wait of 0 seconds started in frame 7
  // ends in frame 8 at the earliest.
  state.afterFrame = Time::frameCount();
  task->wait = std::move(state);
  task->leaf = h;
}

WaitAwaiter WaitForSeconds(double seconds) {
  WaitAwaiter a;
  a.state.kind = CoroutineWaitState::Kind::Seconds;
  // Counted from this call, not from the co_await: at time 10, 2.5 seconds gives 12.5.
  a.state.until = Time::time() + std::max(0.0, seconds);
  return a;
}

WaitAwaiter WaitForSecondsRealtime(double seconds) {
  WaitAwaiter a;
  a.state.kind = CoroutineWaitState::Kind::RealSeconds;
  a.state.until = Time::unscaledTime() + std::max(0.0, seconds);
  return a;
}

WaitAwaiter NextFrame() {
  WaitAwaiter a;
  a.state.kind = CoroutineWaitState::Kind::Frame;
  return a;
}

WaitAwaiter WaitUntil(std::function<bool()> ready) {
  WaitAwaiter a;
  a.state.kind = CoroutineWaitState::Kind::Predicate;
  a.state.ready = std::move(ready);
  return a;
}

// An id of 0 or of a finished task counts as not running, so such a wait ends on the next frame.
WaitAwaiter WaitForCoroutine(std::uint64_t taskId) {
  WaitAwaiter a;
  a.state.kind = CoroutineWaitState::Kind::Task;
  a.state.task = taskId;
  return a;
}

// ---------------------------------------------------------------- scheduler

Scheduler::~Scheduler() { Clear(); }

Scheduler& Scheduler::Current() { return Engine::Current().scheduler(); }

void Scheduler::AddInvoke(Component& owner, std::string name, double delay, double period,
                          std::function<void()> fn) {
  if (!fn) return;
  invokes_.push_back({Time::time() + std::max(0.0, delay), false, nextSeq_++, &owner, period, Ref<Object>(&owner),
                      std::move(name), std::move(fn)});
}

// Marking instead of erasing keeps the indices of a running pass good, and that pass skips marked
// calls it has not reached.
void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (auto& e : invokes_)
    if (e.owner == &owner && e.name == name) e.cancelled = invokesDropped_ = true;
}

void Scheduler::CancelInvokes(const Component& owner) {
  for (auto& e : invokes_)
    if (e.owner == &owner) e.cancelled = invokesDropped_ = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.cancelled && e.owner == &owner && e.name == name; });
}

bool Scheduler::IsInvoking(const Component& owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.cancelled && e.owner == &owner; });
}

std::size_t Scheduler::invokeCount() const {
  return static_cast<std::size_t>(
      std::count_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.cancelled; }));
}

void Scheduler::RunDueInvokes() {
  if (Time::timeScale() > 0) {
    const double now = Time::time();
    // (due, seq, index): entries are only marked during the pass, never erased, so indices hold.
    struct Due {
      double when;
      std::uint64_t seq;
      std::size_t index;
      bool operator<(const Due& o) const { return when != o.when ? when < o.when : seq < o.seq; }
    };
    std::vector<Due> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i)
      if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back({invokes_[i].due, invokes_[i].seq, i});
    std::sort(due.begin(), due.end());
    for (const Due& d : due) {
      // Fetched anew for each call, as an earlier one may have grown invokes_ and moved its
      // entries.
      InvokeEntry* it = &invokes_[d.index];
      if (it->cancelled) continue;
      if (!it->alive) {
        it->cancelled = invokesDropped_ = true;
        continue;
      }
      // The call may schedule more calls and so move the list: run it from a local copy.
      std::function<void()> fn;
      if (it->period >= 0) {
        fn = it->fn;
        // Counts from the due time, not from now, so the rhythm does not drift. With period 0.5,
        // due 1 and now 2.2 the next due is 1.5: missed calls catch up one per frame.
        it->due += it->period;
        if (it->due <= now && it->period == 0) it->due = now + 1e-9;  // once a frame at most
      } else {
        fn = std::move(it->fn);
        // Marked before it runs, so IsInvoking no longer counts this entry inside the call, which
        // can schedule itself again.
        it->cancelled = invokesDropped_ = true;
      }
      fn();
    }
  }
  // A call whose component is gone without it being dropped (the component's destruction drops its
  // calls) goes when it falls due.
  if (!invokesDropped_) return;
  invokesDropped_ = false;
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

std::uint64_t Scheduler::StartCoroutine(Component& owner, std::string name, Routine routine) {
  if (!routine.valid() || routine.done()) return 0;
  auto task = std::make_unique<CoroutineTask>();
  task->id = nextTask_++;
  task->owner = &owner;
  task->name = std::move(name);
  task->root = std::move(routine);
  task->root.handle().promise().task = task.get();
  task->leaf = task->root.handle();
  CoroutineTask& t = *task;
  // Listed before it first runs, so that the first part can already stop its own task; the task
  // lives on the heap, so t survives growth of tasks_.
  tasks_.push_back(std::move(task));
  Resume(t);
  return t.id;
}

void Scheduler::Resume(CoroutineTask& task) {
  task.wait = {};
  // While running is set, Stop only marks the task, because destroying a frame that is executing
  // is undefined. resumeDepth_ is a count since a coroutine can start another.
  task.running = true;
  ++resumeDepth_;
  task.leaf.resume();
  --resumeDepth_;
  task.running = false;
  if (task.root.done()) task.finished = true;
  if (task.finished) task.root = Routine();  // frees the frames (a stop asked meanwhile lands here too)
}

void Scheduler::Stop(CoroutineTask& task) {
  if (task.finished) return;
  task.finished = true;
  if (!task.running) task.root = Routine();
}

void Scheduler::StopCoroutine(const Component& owner, std::string_view name) {
  for (auto& t : tasks_)
    if (t->owner == &owner && t->name == name) Stop(*t);
}

void Scheduler::StopCoroutines(const Component& owner) {
  for (auto& t : tasks_)
    if (t->owner == &owner) Stop(*t);
}

bool Scheduler::IsRunning(std::uint64_t taskId) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const auto& t) { return t->id == taskId && !t->finished; });
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const auto& t) { return t->owner == &owner && t->name == name && !t->finished; });
}

std::size_t Scheduler::coroutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

bool Scheduler::WaitOver(const CoroutineTask& task) const {
  const CoroutineWaitState& w = task.wait;
  if (Time::frameCount() <= w.afterFrame) return false;
  switch (w.kind) {
    case CoroutineWaitState::Kind::None:
    case CoroutineWaitState::Kind::Frame: return true;
    // The scale check holds game-time waits through a pause, even when until has been reached.
    case CoroutineWaitState::Kind::Seconds: return Time::timeScale() > 0 && Time::time() >= w.until;
    case CoroutineWaitState::Kind::RealSeconds: return Time::unscaledTime() >= w.until;
    case CoroutineWaitState::Kind::Predicate: return !w.ready || w.ready();
    case CoroutineWaitState::Kind::Task: return !IsRunning(w.task);
  }
  return true;
}

void Scheduler::ResumeDue() {
  // Tasks started during this pass have run their first part already and wait for the next frame.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    CoroutineTask& t = *tasks_[i];
    if (t.finished || t.running || !WaitOver(t)) continue;
    Resume(t);
  }
  Compact();
}

void Scheduler::Compact() {
  // Resume still reads its task after the coroutine returns, so no task is erased while one is
  // being resumed; a later pass does it.
  if (resumeDepth_ > 0) return;
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->finished && !t->running; }),
               tasks_.end());
}

// Leaves the marked calls for RunDueInvokes to erase; frames of tasks not running are freed at
// once.
void Scheduler::Forget(const Component& owner) {
  CancelInvokes(owner);
  StopCoroutines(owner);
}

void Scheduler::Clear() {
  for (auto& t : tasks_) Stop(*t);
  Compact();
  invokes_.clear();
}

}  // namespace hunt
