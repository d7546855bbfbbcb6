// The object library that holds the precompiled Qt headers the other targets reuse.
