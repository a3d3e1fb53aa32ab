#!/usr/bin/python3
# Writes the .npz fixtures of the io tests with numpy, as users' files are made.
import io
import os
import zipfile

import numpy as np

here = os.path.dirname(os.path.abspath(__file__))
grid = np.array([[1, 2, 3], [4, 5, -6]])

np.savez(os.path.join(here, "stored.npz"), grid.astype("<f8"))
np.savez_compressed(os.path.join(here, "deflated.npz"), heights=grid.astype(">i2"))
np.savez_compressed(os.path.join(here, "two.npz"), x=grid.astype("<f4"),
                    y=np.asfortranarray(grid.astype("<i8")))
np.savez(os.path.join(here, "none.npz"))
np.savez(os.path.join(here, "complex.npz"), z=grid.astype("<c8"))
np.savez(os.path.join(here, "vector.npz"), v=np.arange(3.0))

# A stored member whose bytes no longer match their CRC.
buffer = io.BytesIO()
np.savez(buffer, a=grid.astype("<f8"))
data = bytearray(buffer.getvalue())
data[data.index(b"\x93NUMPY") + 130] ^= 0xFF
with open(os.path.join(here, "crc.npz"), "wb") as f:
    f.write(data)

# A zip with no .npy member.
with zipfile.ZipFile(os.path.join(here, "text.npz"), "w") as z:
    z.writestr("readme.txt", "1,2\n3,4\n")

# An array that inflates to a thousand times the archive's size.
np.savez_compressed(os.path.join(here, "zeros.npz"), z=np.zeros((1000, 1000)))
