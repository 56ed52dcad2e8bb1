// Tests to come; this file only reserves its place in the build.
