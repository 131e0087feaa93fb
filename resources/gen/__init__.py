"""Makes the program's images and icon font."""
