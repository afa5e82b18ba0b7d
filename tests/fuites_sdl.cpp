// The one leak of the SDL 1.2 layer that the leak checker must not count against the game:
// SDL_Quit forgets the screen surface that SDL_SetVideoMode made, so every test that sets
// the video mode and shuts SDL down (as the game sequence does) would fail under the leak
// checker. Only stacks through SDL_SetVideoMode are forgiven; to see that frame the checker
// must unwind malloc stacks the slow way, since the SDL libraries keep no frame pointers.
// No test of its own; without the sanitizers these two hooks are never called.
extern "C" const char* __lsan_default_suppressions() { return "leak:SDL_SetVideoMode\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
