#pragma once
// Requests to end the editor that come from outside the keyboard and mouse:
// SIGTERM, SIGINT and SIGHUP end it, the window's close button asks the quit
// question as Esc does. Every loop observes them once per pass through
// input_step.

// True once an end was requested by a signal. The one place to hook work that
// must happen before the editor ends that way.
bool quit_requested();
// The signal that asked to end, or 0.
int quit_signal();
// Asks the editor to end on behalf of signal sig. Safe inside a signal
// handler. A second request while the first is pending ends the process at
// once with the signal's default action, for an editor that no longer reads
// its flag.
void request_quit(int sig);
// Holds SIGTERM, SIGINT and SIGHUP back (for this thread and the threads it
// starts) until install_quit_signals.
void hold_quit_signals();
// Installs the handlers for SIGTERM, SIGINT and SIGHUP that call
// request_quit, and lets held ones through. Called after allegro_init, whose
// own handlers abort.
void install_quit_signals();

// Forgets every request: the state at start. The editor never calls it.
void clear_end_requests();

// Notes a click on the window's close button (Allegro's close button
// callback, called from its event thread).
void note_close_button();
// True once per click noted since the last call.
bool close_button_clicked();
