-- Start-up script of the game: runs once in the global Lua state before anything else.
-- The sandbox gives scripts no io and no os.
assert(io == nil and os == nil, "scripts run without io and os")
startupScriptRan = true
