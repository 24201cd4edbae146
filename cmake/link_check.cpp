// Linked with the whole of one unit's library and only the units below it:
// a call from the unit into a unit above it has nothing to link against.
int main() {
    return 0;
}
