// SPDX-License-Identifier: GPL-3.0-or-later
// Built into every program of the checking build.
//
// The leak checker's handling of thread-local storage of libraries loaded at
// run time (the image plugins that decode a template's pictures) takes a
// block that merely happens to lie at a certain offset in its page for one
// laid out by a glibc older than 2.25, reads a bogus range from it and dies
// with "Tracer caught signal 11" when the program ends, reporting no leak.
// It depends on where the heap put the block, so it strikes one template
// and not the next. Leaving that storage out of the scan keeps the check
// sound for everything else. Options given in ASAN_OPTIONS still apply.
extern "C" const char *__asan_default_options();
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
