-- Start-up script of the physics module: names the collision groups, says which of them
-- collide and which collisions are reported, and sets the gravity. Runs once when the
-- module starts, with the module as the global physicsModule.

local Group = engine.component.AbstractPhysicsComponent

-- The game's names of the groups it uses.
CollisionGroupStatic = Group.CollisionGroup0
CollisionGroupDynamic = Group.CollisionGroup1
CollisionGroupCharacter = Group.CollisionGroup2
CollisionGroupContainment = Group.CollisionGroup3
CollisionGroupDebris = Group.CollisionGroup4
CollisionGroupTrigger = Group.CollisionGroup5
CollisionGroupNoCollision = Group.CollisionGroupDisabled

-- Rows in group order: Static, Dynamic, Character, Containment, Debris, Trigger; the groups
-- not listed collide with nothing.
local collisions = {
    [CollisionGroupStatic]      = {0, 1, 1, 0, 1, 0},
    [CollisionGroupDynamic]     = {1, 1, 1, 1, 1, 1},
    [CollisionGroupCharacter]   = {1, 1, 1, 1, 0, 1},
    [CollisionGroupContainment] = {0, 1, 1, 0, 0, 0},
    [CollisionGroupDebris]      = {1, 1, 0, 0, 0, 0},
    [CollisionGroupTrigger]     = {0, 1, 1, 0, 0, 0},
}
local reports = {
    [CollisionGroupStatic]      = {0, 1, 1, 0, 0, 0},
    [CollisionGroupDynamic]     = {1, 1, 1, 0, 0, 0},
    [CollisionGroupCharacter]   = {1, 1, 0, 0, 0, 0},
}

for group, row in pairs(collisions) do
    physicsModule:setGroupCollisions(group, row)
end
for group, row in pairs(reports) do
    physicsModule:setGroupContactReports(group, row)
end

physicsModule:setPropertyValue(physicsModule:findPropertyIndexByName("Gravity"), VC3(0, -9.81, 0))
