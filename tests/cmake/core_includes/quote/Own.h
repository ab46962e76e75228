#pragma once
// A core header, found through the core's include folder, of the same name as one in the -iquote folder.
