// Fixed-size path fields: 64 characters and a terminator.
#pragma once

constexpr int PATH_SIZE = 65;
