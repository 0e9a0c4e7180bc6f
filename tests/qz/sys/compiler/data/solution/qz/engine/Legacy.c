int legacyValue(void) { return 5; }
