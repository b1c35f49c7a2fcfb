/*
 * Records end requests from signals and from the window's close button in lock-free atomics that
 * the loops poll. hold_quit_signals blocks SIGTERM, SIGINT and SIGHUP until install_quit_signals
 * sets the handlers and unblocks them, so a signal arriving between the two stays pending until
 * then.
 */
#include "input/endrequest.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace {
// Written by signal handlers and Allegro's event thread: lock-free atomics
// are safe in both.
std::atomic<int> end_signal{0};
std::atomic<bool> close_clicked{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void on_signal(int sig) { request_quit(sig); }

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, sig);
  return set;
}
}  // namespace

bool quit_requested() { return end_signal.load() != 0; }

int quit_signal() { return end_signal.load(); }

void request_quit(int sig) {
  int none = 0;
  // The exchange succeeds only while end_signal is 0, so the first signal's number is the one
  // kept.
  if (end_signal.compare_exchange_strong(none, sig)) return;
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void hold_quit_signals() {
  sigset_t set = ending_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void install_quit_signals() {
  struct sigaction sa = {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  // SA_RESTART lets system calls interrupted by the handler resume rather than fail.
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
  sigset_t set = ending_signals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void clear_end_requests() {
  end_signal.store(0);
  close_clicked.store(false);
}

void note_close_button() { close_clicked.store(true); }

// Reading and clearing happen in one step, so each click is reported once.
bool close_button_clicked() { return close_clicked.exchange(false); }
